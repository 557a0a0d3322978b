#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "arith/Exception.h"
#include "table/TableSource.h"
#include "table/TableText.h"

namespace drahtolin {

// A table that cannot be used: its line and what is wrong there. Nothing is written then.
class ETableError : public Exception {
 public:
  ETableError(std::int64_t line, const std::string& message) : Exception(message), Line(line) {}
  std::int64_t Line;
};

// One line of a table: the number of the line it starts on (1 for the first) and its cells.
// Only the first MaxCells cells are kept; TextBeyond is the number (from 1) of the first
// later cell that holds text, 0 for none.
struct TTableRecord {
  static constexpr std::size_t MaxCells = 64;
  // A longer cell makes the table unusable: no name or number is that long, and it bounds
  // what one row holds in memory.
  static constexpr std::size_t MaxCellBytes = 8192;

  std::int64_t Line = 0;
  std::vector<std::string> Cells;
  std::size_t TextBeyond = 0;
};

// Reads a table's records one at a time, as a spreadsheet writes them: cells separated by
// ";", lines ending in CR LF, LF or CR alone, a cell in double quotes where it holds ";", a
// quote or a line end, with "" for a quote inside. Cells keep their text exactly, blanks
// included; a line without any text is skipped, and so is one of separators only, which a
// spreadsheet writes for an empty row. Raises ETableError for a quote left open, text after
// a closing quote, a quote inside a cell that does not begin with one, or a cell longer than
// MaxCellBytes; ETableReadError when the source fails.
class TTableRecordReader {
 public:
  // Restarts the source and skips the byte order mark's skip bytes.
  TTableRecordReader(TTableSource& source, TTableEncoding encoding, std::size_t skip,
                     TUtf8Watch* watch = nullptr);

  // The next record; false at the end of the table.
  bool Next(TTableRecord& record);

 private:
  int Peek();
  int Get();
  bool Fill();
  void RefuseDamage() const;
  void ReadRecord(TTableRecord& record);
  void ReadCell(std::string& cell, std::size_t field);
  void ReadQuotedCell(std::string& cell, std::size_t field);
  void Append(std::string& cell, char c, std::size_t field);
  void SkipLineEnd();

  TTableSource& source_;
  TTableDecoder decoder_;
  TUtf8Watch* watch_;
  std::string raw_;
  std::string text_;
  std::size_t at_ = 0;
  std::size_t skip_;
  bool ended_ = false;
  std::int64_t line_ = 1;
  std::string beyond_;
};

}  // namespace drahtolin
