#pragma once

#include <string>
#include <vector>

#include "cli/TableRecords.h"
#include "generator/HeadspanTypes.h"

namespace drahtolin {

// One row of a headspan table: the texts of one run, with the file name as the Datei cell
// stands (relative to the table's folder), and the name of its drawing ("" for none).
struct TTableRow {
  int Line = 0;
  THeadspanInput Input;
  std::string DrawingName;
};

// The rows under the first record, which names the columns: Datei (required), Zeichnung,
// Durchhang, Fahrdrahthöhe, Tragseilabstand and Abstand 1 to Abstand 21, in any order,
// matched without regard to case or surrounding blanks. A gap that has no column or no cell
// at the end of a row holds "0"; a sag, contact-wire height or distance without one holds
// the window's default text under the separator in force, and a row without a Datei or Zeichnung
// cell names no file. Raises ETableError for an unknown, unnamed or repeated column, a missing
// Datei column, or a row with text beyond the last column.
std::vector<TTableRow> ReadTableRows(const std::vector<TTableRecord>& records);

// A column's name as compared: blanks around it dropped, letters in lower case (A to Z and
// the Latin-1 capitals such as Ä, Ö, Ü).
std::string ColumnKey(const std::string& name);

}  // namespace drahtolin
