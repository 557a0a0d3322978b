#pragma once

#include <string>
#include <vector>

#include "arith/Exception.h"

namespace drahtolin {

// A table that cannot be used: its line and what is wrong there. Nothing is written then.
class ETableError : public Exception {
 public:
  ETableError(int line, const std::string& message) : Exception(message), Line(line) {}
  int Line;
};

// One line of a table: the number of the line it starts on (1 for the first) and its cells.
struct TTableRecord {
  int Line = 0;
  std::vector<std::string> Cells;
};

// Splits a table's text into records as a spreadsheet writes them under German settings:
// cells separated by ";", lines ending in CR LF or LF, a cell in double quotes where it holds
// ";", a quote or a line end, with "" for a quote inside. Cells keep their text exactly, blanks
// included; a line without any text is skipped, and so is one of separators only, which a
// spreadsheet writes for an empty row. Raises ETableError for a quote left open, text after a
// closing quote, or a quote inside a cell that does not begin with one.
std::vector<TTableRecord> SplitTableRecords(const std::string& text);

}  // namespace drahtolin
