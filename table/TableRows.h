#pragma once

#include <string>
#include <vector>

#include "generator/HeadspanTypes.h"
#include "table/TableRecords.h"

namespace drahtolin {

// One row of a headspan table: the texts of one run, with the file name as the Datei cell
// stands (relative to the table's folder), the name of its drawing ("" for none), and what
// its cells say before any run: "Spalte „Durchhang“: leer" for each empty cell that needs a
// text.
struct TTableRow {
  std::int64_t Line = 0;
  THeadspanInput Input;
  std::string DrawingName;
  // The glTF binary and OBJ files of the run ("" for none), named as Datei is.
  std::string GlbName;
  std::string ObjName;
  std::vector<std::string> CellNotices;
};

// The rows under the first record, which names the columns: Datei (required), Zeichnung, GLB,
// OBJ, Durchhang, Fahrdrahthöhe, Tragseilabstand, Abstand 1 to Abstand 21 and
// Seitenverschiebung 1 to Seitenverschiebung 20 (with any of them every row has stagger, an
// empty cell 0), in any order,
// matched without regard to case or surrounding blanks; empty cells right of the last name
// are padding. Cells as a spreadsheet writes them: a gap cell that is empty or holds a number
// that is zero ("0,00", " 0 ") holds "0", so that it ends the row of gaps; an empty Datei,
// Durchhang, Fahrdrahthöhe or Tragseilabstand cell is a cell notice. A column that the table
// lacks, and a cell missing at the end of a row, hold the window's default text ("0" for a
// gap); a row names no file of itself.
// Raises ETableError for an unknown, unnamed or repeated column, a missing Datei column, or a
// row with text beyond the last column.
class TTableRowReader {
 public:
  // Reads the header; raises ETableError.
  explicit TTableRowReader(TTableRecordReader& records);

  // The next row; false at the end of the table.
  bool Next(TTableRow& row);

 private:
  struct TColumn {
    enum class TKind {
      File,
      Drawing,
      Glb,
      Obj,
      Sag,
      ContactWireHeight,
      WireDistance,
      Gap,
      Stagger
    };
    TKind Kind;
    int Gap = 0;  // 1..21 for a gap column, 1..20 for a stagger column
  };

  static std::string& CellTarget(TTableRow& row, const TColumn& column);
  static const char* NoticeName(TColumn::TKind kind);

  TTableRecordReader& records_;
  std::vector<TColumn> columns_;
  // A header with any stagger column gives every row its arms.
  bool staggerGiven_ = false;
  TTableRecord record_;
};

// A column's name as compared: blanks around it dropped, letters in lower case (A to Z and
// the Latin-1 capitals such as Ä, Ö, Ü).
std::string ColumnKey(const std::string& name);

// Whether a gap cell's text is a number that is zero under the current decimal separator.
bool IsZeroGapCell(const std::string& cell);

}  // namespace drahtolin
