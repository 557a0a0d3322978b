/*
 * Draws and erases one line in place, keeping in shownLength_ the bytes that the next Show or
 * Clear has to cover.
 */
#include "cli/TableProgress.h"

namespace drahtolin {

// step_ is at least 1, so the remainder in Show is defined; 10001 rows give 100, and row 10001 is
// still drawn because done equals rows_.
TTableProgress::TTableProgress(TTextOutput& err, bool errIsTerminal, std::size_t rows,
                               std::int64_t lastLine)
    : err_(err),
      enabled_(errIsTerminal && rows >= LongTable),
      rows_(rows),
      lastLine_(lastLine),
      step_(rows / 100 == 0 ? 1 : rows / 100) {}

TTableProgress::~TTableProgress() {
  Clear();
}

void TTableProgress::Show(const char* verb, std::size_t done, std::int64_t fileLine) {
  if (!enabled_ || (done % step_ != 0 && done != rows_)) {
    return;
  }
  const std::string line = std::string(verb) + " Zeile " + std::to_string(fileLine) + " von " +
                           std::to_string(lastLine_);
  // Counting in UTF-8 bytes overshoots for the umlaut, which only blanks one column more.
  const std::size_t blanks = line.size() < shownLength_ ? shownLength_ - line.size() : 0;
  err_.Write('\r' + line + std::string(blanks, ' '));
  err_.Flush();
  shownLength_ = line.size();
}

void TTableProgress::Clear() {
  if (shownLength_ == 0) {
    return;
  }
  // The second carriage return lets the next text start at the left edge.
  err_.Write('\r' + std::string(shownLength_, ' ') + '\r');
  err_.Flush();
  shownLength_ = 0;
}

}  // namespace drahtolin
