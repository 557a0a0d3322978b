/*
 * Turns split records into the input texts of runs. ReadHeader maps each cell of the first record
 * to a TColumn by way of ColumnKey and ColumnNamed. ReadTableRows then goes through the later
 * records by position, with CellTarget picking the field that a cell overwrites. A row starts from
 * the defaults, so a field changes only where the record has a cell for it.
 */
#include "cli/TableRows.h"

#include <optional>

#include "generator/DecimalSeparator.h"
#include "generator/DefaultInput.h"
#include "text/Utf8.h"

namespace drahtolin {

namespace {

// Where a cell goes: a field of the run's texts, or the drawing's name.
struct TColumn {
  enum class TKind { File, Drawing, Sag, ContactWireHeight, WireDistance, Gap };
  TKind Kind;
  int Gap = 0;  // 1..21 for a gap column
};

// Expects a key as ColumnKey makes it, and answers nothing for an unknown name.
std::optional<TColumn> ColumnNamed(const std::string& key) {
  using TKind = TColumn::TKind;
  if (key == "datei") {
    return TColumn{TKind::File};
  }
  if (key == "zeichnung") {
    return TColumn{TKind::Drawing};
  }
  if (key == "durchhang") {
    return TColumn{TKind::Sag};
  }
  // The ö is written as its UTF-8 bytes C3 B6, which is what ColumnKey yields for both ö and Ö.
  if (key == "fahrdrahth\xC3\xB6he") {
    return TColumn{TKind::ContactWireHeight};
  }
  if (key == "tragseilabstand") {
    return TColumn{TKind::WireDistance};
  }
  for (int gap = 1; gap <= GapCount; ++gap) {
    // The match is exact: "abstand 7" gives gap 7, while "abstand 07" or a second blank before the
    // 7 matches nothing.
    if (key == "abstand " + std::to_string(gap)) {
      return TColumn{TKind::Gap, gap};
    }
  }
  return std::nullopt;
}

std::string& CellTarget(TTableRow& row, const TColumn& column) {
  switch (column.Kind) {
    case TColumn::TKind::File:
      return row.Input.FileNameText;
    case TColumn::TKind::Drawing:
      return row.DrawingName;
    case TColumn::TKind::Sag:
      return row.Input.SagText;
    case TColumn::TKind::ContactWireHeight:
      return row.Input.ContactWireHeightText;
    case TColumn::TKind::WireDistance:
      return row.Input.WireDistanceText;
    case TColumn::TKind::Gap:
      break;
  }
  // Gap columns count from 1 and the array from 0, so a column of this kind must never carry the
  // default Gap of 0.
  return row.Input.GapTexts[column.Gap - 1];
}

std::vector<TColumn> ReadHeader(const TTableRecord& header) {
  std::vector<TColumn> columns;
  std::vector<std::string> keys;
  bool hasFile = false;
  for (std::size_t i = 0; i < header.Cells.size(); ++i) {
    const std::string& name = header.Cells[i];
    const std::string key = ColumnKey(name);
    const std::string place = "Spalte " + std::to_string(i + 1);
    if (key.empty()) {
      throw ETableError(header.Line, place + " hat keinen Namen");
    }
    const std::optional<TColumn> column = ColumnNamed(key);
    if (!column) {
      throw ETableError(header.Line, place + " \"" + name +
                                         "\" ist unbekannt; bekannt sind Datei, Zeichnung, "
                                         "Durchhang, Fahrdrahthöhe, Tragseilabstand und "
                                         "Abstand 1 bis Abstand 21");
    }
    // Keys are compared, not the names as typed, so "Datei" and " DATEI " clash. This keeps two
    // cells of a row from writing to the same field.
    for (const std::string& earlier : keys) {
      if (earlier == key) {
        throw ETableError(header.Line, place + " \"" + name + "\" steht schon weiter links");
      }
    }
    keys.push_back(key);
    hasFile = hasFile || column->Kind == TColumn::TKind::File;
    columns.push_back(*column);
  }
  if (!hasFile) {
    throw ETableError(header.Line, "keine Spalte \"Datei\"");
  }
  return columns;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

// A name of blanks only gives an empty key, which ReadHeader refuses.
std::string ColumnKey(const std::string& name) {
  std::size_t begin = 0;
  std::size_t end = name.size();
  while (begin < end && IsBlank(name[begin])) {
    ++begin;
  }
  while (end > begin && IsBlank(name[end - 1])) {
    --end;
  }
  // Decoding first lets one addition serve letters of two bytes as well: Ö, U+00D6, becomes ö,
  // U+00F6.
  std::u32string key = DecodeUtf8(name.substr(begin, end - begin));
  for (char32_t& code : key) {
    // A to Z, and U+00C0 to U+00DE but the multiplication sign: the small letter is 0x20
    // further.
    if ((code >= U'A' && code <= U'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7)) {
      code += 0x20;
    }
  }
  return EncodeUtf8(key);
}

std::vector<TTableRow> ReadTableRows(const std::vector<TTableRecord>& records) {
  if (records.empty()) {
    throw ETableError(1,
                      "die Tabelle ist leer; die erste Zeile nennt die Spalten, eine davon "
                      "\"Datei\"");
  }
  const std::vector<TColumn> columns = ReadHeader(records.front());
  std::vector<TTableRow> rows;
  // The check for an empty table above keeps this subtraction from wrapping around.
  rows.reserve(records.size() - 1);
  for (std::size_t r = 1; r < records.size(); ++r) {
    const TTableRecord& record = records[r];
    TTableRow row;
    row.Line = record.Line;
    row.Input = DefaultHeadspanInput(DecimalSeparator());
    // Columns that the table lacks, and cells missing at the end of the row, keep these.
    row.Input.FileNameText.clear();
    for (std::size_t i = 0; i < record.Cells.size(); ++i) {
      // Empty cells beyond the last column are let through: with three columns "a;b;c;;" has five
      // cells and passes, while text in the fourth raises.
      if (i < columns.size()) {
        // An empty cell replaces the default with an empty text too; only a cell that is absent
        // leaves it standing.
        CellTarget(row, columns[i]) = record.Cells[i];
      } else if (!record.Cells[i].empty()) {
        throw ETableError(record.Line,
                          "Feld " + std::to_string(i + 1) + " steht rechts der letzten Spalte");
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace drahtolin
