/*
 * Gives the records of a table their meaning as headspan rows. The constructor takes the first
 * record as the header and turns each name into a column, at the same index as its cell. Next then
 * starts each row from the default input and moves the cells over it by that index, so the header
 * must be read before any row. Errors in the layout are raised as ETableError, while an empty cell
 * that needs a text only adds a notice to its row.
 */
#include "table/TableRows.h"

#include <optional>

#include "generator/DecimalParsing.h"
#include "generator/DecimalSeparator.h"
#include "generator/DefaultInput.h"
#include "table/ShownText.h"
#include "text/Utf8.h"

namespace drahtolin {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view WithoutBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

std::string ColumnKey(const std::string& name) {
  std::u32string key = DecodeUtf8(std::string(WithoutBlanks(name)));
  for (char32_t& code : key) {
    // A to Z, and U+00C0 to U+00DE but the multiplication sign: the small letter is 0x20
    // further.
    if ((code >= U'A' && code <= U'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7)) {
      // For example, U+00D6 (Ö) becomes U+00F6 (ö).
      code += 0x20;
    }
  }
  return EncodeUtf8(key);
}

bool IsZeroGapCell(const std::string& cell) {
  Extended value = 0;
  // Text that does not parse gives false, so it is never taken for zero.
  return ParseExtended(WithoutBlanks(cell), DecimalSeparator(), value) && value == 0;
}

TTableRowReader::TTableRowReader(TTableRecordReader& records) : records_(records) {
  using TKind = TColumn::TKind;
  TTableRecord header;
  if (!records_.Next(header)) {
    throw ETableError(1,
                      "die Tabelle ist leer; die erste Zeile nennt die Spalten, eine davon "
                      "\"Datei\"");
  }
  // Empty cells at the end are a spreadsheet's padding.
  while (!header.Cells.empty() && header.Cells.back().empty()) {
    header.Cells.pop_back();
  }
  // Text past the kept cells would be a column that cannot be stored, so it is refused rather than
  // dropped.
  if (header.TextBeyond != 0) {
    throw ETableError(header.Line,
                      "mehr als " + std::to_string(TTableRecord::MaxCells) + " Spalten");
  }
  std::vector<std::string> keys;
  bool hasFile = false;
  for (std::size_t i = 0; i < header.Cells.size(); ++i) {
    const std::string& name = header.Cells[i];
    const std::string key = ColumnKey(name);
    const std::string place = "Spalte " + std::to_string(i + 1);
    if (key.empty()) {
      throw ETableError(header.Line, place + " hat keinen Namen");
    }
    std::optional<TColumn> column;
    if (key == "datei") {
      column = TColumn{TKind::File};
    } else if (key == "zeichnung") {
      column = TColumn{TKind::Drawing};
    } else if (key == "glb") {
      column = TColumn{TKind::Glb};
    } else if (key == "obj") {
      column = TColumn{TKind::Obj};
    } else if (key == "durchhang") {
      column = TColumn{TKind::Sag};
    } else if (key == "fahrdrahth\xC3\xB6he") {
      column = TColumn{TKind::ContactWireHeight};
    } else if (key == "tragseilabstand") {
      column = TColumn{TKind::WireDistance};
    }
    // Both loops stop as soon as a column is found. The key must match exactly: "abstand 1" is a
    // gap, "abstand 01" is unknown.
    for (int gap = 1; gap <= GapCount && !column; ++gap) {
      if (key == "abstand " + std::to_string(gap)) {
        column = TColumn{TKind::Gap, gap};
      }
    }
    for (int track = 1; track <= TrackCount && !column; ++track) {
      if (key == "seitenverschiebung " + std::to_string(track)) {
        column = TColumn{TKind::Stagger, track};
        // Set for the whole table, and copied into every row by Next.
        staggerGiven_ = true;
      }
    }
    if (!column) {
      throw ETableError(header.Line,
                        place + " \"" + ShownText(name) +
                            "\" ist unbekannt; bekannt sind Datei, Zeichnung, GLB, OBJ, "
                            "Durchhang, Fahrdrahthöhe, Tragseilabstand und "
                            "Abstand 1 bis Abstand 21");
    }
    // Keys are compared, not the names as written, so "GLB" and " glb " count as the same column.
    for (const std::string& earlier : keys) {
      if (earlier == key) {
        throw ETableError(header.Line,
                          place + " \"" + ShownText(name) + "\" steht schon weiter links");
      }
    }
    keys.push_back(key);
    hasFile = hasFile || column->Kind == TKind::File;
    // Exactly one column is added per header cell; Next relies on columns_[i] describing cell i.
    columns_.push_back(*column);
  }
  if (!hasFile) {
    throw ETableError(header.Line, "keine Spalte \"Datei\"");
  }
}

// Returns a reference into the row, to be written through while the row lives. Numbered columns
// count from 1 and the arrays from 0, so "Abstand 21" is GapTexts[20].
std::string& TTableRowReader::CellTarget(TTableRow& row, const TColumn& column) {
  switch (column.Kind) {
    case TColumn::TKind::File:
      return row.Input.FileNameText;
    case TColumn::TKind::Drawing:
      return row.DrawingName;
    case TColumn::TKind::Glb:
      return row.GlbName;
    case TColumn::TKind::Obj:
      return row.ObjName;
    case TColumn::TKind::Sag:
      return row.Input.SagText;
    case TColumn::TKind::ContactWireHeight:
      return row.Input.ContactWireHeightText;
    case TColumn::TKind::WireDistance:
      return row.Input.WireDistanceText;
    case TColumn::TKind::Stagger:
      return row.Input.StaggerTexts[column.Gap - 1];
    case TColumn::TKind::Gap:
      break;
  }
  return row.Input.GapTexts[column.Gap - 1];
}

// The name an empty cell's notice gives its column; nullptr where an empty cell is fine.
const char* TTableRowReader::NoticeName(TColumn::TKind kind) {
  switch (kind) {
    case TColumn::TKind::File:
      return "Datei";
    case TColumn::TKind::Sag:
      return "Durchhang";
    case TColumn::TKind::ContactWireHeight:
      return "Fahrdrahthöhe";
    case TColumn::TKind::WireDistance:
      return "Tragseilabstand";
    // Without a name, a drawing or 3D file is simply not written; an empty gap becomes "0" in
    // Next, and an empty stagger cell stays empty.
    case TColumn::TKind::Drawing:
    case TColumn::TKind::Glb:
    case TColumn::TKind::Obj:
    case TColumn::TKind::Gap:
    case TColumn::TKind::Stagger:
      break;
  }
  return nullptr;
}

bool TTableRowReader::Next(TTableRow& row) {
  if (!records_.Next(record_)) {
    return false;
  }
  // The caller may pass the same row again; nothing of the previous one, notices included, may
  // remain.
  row = TTableRow();
  row.Line = record_.Line;
  row.Input = DefaultHeadspanInput(DecimalSeparator());
  // Columns that the table lacks keep the window's defaults, written with the separator in
  // force; a row names no file of itself.
  row.Input.FileNameText.clear();
  row.Input.StaggerGiven = staggerGiven_;
  // Text in an unnamed column is an error, as it would otherwise be lost silently. This loop
  // covers the cells the record kept, TextBeyond those past them, so the leftmost is reported.
  for (std::size_t i = columns_.size(); i < record_.Cells.size(); ++i) {
    if (!record_.Cells[i].empty()) {
      throw ETableError(record_.Line,
                        "Feld " + std::to_string(i + 1) + " steht rechts der letzten Spalte");
    }
  }
  if (record_.TextBeyond != 0) {
    throw ETableError(record_.Line, "Feld " + std::to_string(record_.TextBeyond) +
                                        " steht rechts der letzten Spalte");
  }
  // Cells missing at the end of a row keep what a missing column holds.
  for (std::size_t i = 0; i < columns_.size() && i < record_.Cells.size(); ++i) {
    const TColumn& column = columns_[i];
    std::string& target = CellTarget(row, column);
    // Moving is fine because the record's cells are cleared before the next one is read.
    target = std::move(record_.Cells[i]);
    if (column.Kind == TColumn::TKind::Gap) {
      // With a decimal comma, "0,00" becomes "0". Text that is no number is left as it is, for the
      // run to report.
      if (target.empty() || (target != "0" && IsZeroGapCell(target))) {
        target = "0";
      }
    } else if (const char* name = NoticeName(column.Kind); name != nullptr && target.empty()) {
      row.CellNotices.push_back(std::string("Spalte \u201E") + name + "\u201C: leer");
    }
  }
  return true;
}

}  // namespace drahtolin
