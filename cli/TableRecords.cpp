/*
 * Splits a table's text into records of cells in one pass. ReadCell stops on a separator, a line
 * end or the end of the text, and ReadRecord decides from that whether the record goes on. They
 * share the position i_ and the line number line_, which must move past a line end together for
 * errors to name the right line.
 */
#include "cli/TableRecords.h"

#include <algorithm>

namespace drahtolin {

namespace {

// A CR counts only with an LF after it; a lone CR stays in the cell as text.
bool IsLineEnd(const std::string& text, std::size_t i) {
  return text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
}

bool AllCellsEmpty(const TTableRecord& record) {
  return std::all_of(record.Cells.begin(), record.Cells.end(),
                     [](const std::string& cell) { return cell.empty(); });
}

// Reads the text once, front to back; i always stands on the next character to read.
class TRecordSplitter {
 public:
  explicit TRecordSplitter(const std::string& text) : text_(text) {}

  std::vector<TTableRecord> Split() {
    while (i_ < text_.size()) {
      TTableRecord record = ReadRecord();
      if (!AllCellsEmpty(record)) {
        records_.push_back(std::move(record));
      }
    }
    return std::move(records_);
  }

 private:
  TTableRecord ReadRecord() {
    TTableRecord record;
    record.Line = line_;
    while (true) {
      // A cell is read before the end is tested, so "a;" gives two cells, "a" and an empty one.
      record.Cells.push_back(ReadCell());
      if (i_ >= text_.size()) {
        return record;
      }
      if (text_[i_] == ';') {
        ++i_;
        continue;
      }
      SkipLineEnd();
      return record;
    }
  }

  // Stops on the ";" or line end after the cell, or at the end of the text.
  std::string ReadCell() {
    // Only a quote as the very first character opens a quoted cell; after a blank it raises the
    // error below.
    if (i_ < text_.size() && text_[i_] == '"') {
      return ReadQuotedCell();
    }
    std::string cell;
    while (i_ < text_.size() && text_[i_] != ';' && !IsLineEnd(text_, i_)) {
      if (text_[i_] == '"') {
        throw ETableError(line_,
                          "Anführungszeichen mitten in einem Feld; ein Feld mit \" "
                          "steht ganz in Anführungszeichen, mit \"\" für jedes \"");
      }
      cell += text_[i_++];
    }
    return cell;
  }

  std::string ReadQuotedCell() {
    // Line ends inside the cell move line_ on, so the opening line is kept for reporting a quote
    // left open.
    const int openedOn = line_;
    ++i_;
    std::string cell;
    while (true) {
      if (i_ >= text_.size()) {
        throw ETableError(openedOn, "Anführungszeichen nicht geschlossen");
      }
      const char c = text_[i_++];
      if (c == '"') {
        // A doubled quote stands for one: "a""b" in the table gives a"b.
        if (i_ < text_.size() && text_[i_] == '"') {
          cell += '"';
          ++i_;
          continue;
        }
        break;
      }
      if (c == '\n') {
        ++line_;
      }
      cell += c;
    }
    if (i_ < text_.size() && text_[i_] != ';' && !IsLineEnd(text_, i_)) {
      throw ETableError(line_, "Text nach dem schließenden Anführungszeichen eines Feldes");
    }
    return cell;
  }

  void SkipLineEnd() {
    // Must be called on a line end; a CR here is then known to have its LF, and both are skipped.
    i_ += text_[i_] == '\r' ? 2 : 1;
    ++line_;
  }

  const std::string& text_;
  std::size_t i_ = 0;
  int line_ = 1;
  std::vector<TTableRecord> records_;
};

}  // namespace

std::vector<TTableRecord> SplitTableRecords(const std::string& text) {
  return TRecordSplitter(text).Split();
}

}  // namespace drahtolin
