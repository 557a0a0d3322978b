#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "text/TextOutput.h"

namespace drahtolin {

// The one line on a terminal that shows how far a long table has got ("Prüfe Zeile 1200 von
// 10001"), in the table file's lines as the reports count them, redrawn in place with a carriage
// return at every hundredth of the table. Reports clear it first, so that they stand on lines of
// their own. Does nothing for a short table or when the stream is no terminal.
class TTableProgress {
 public:
  // Tables from this many rows on are long.
  static constexpr std::size_t LongTable = 100;

  // lastLine: the file line that the last of the rows starts on.
  TTableProgress(TTextOutput& err, bool errIsTerminal, std::size_t rows, std::int64_t lastLine);
  ~TTableProgress();
  TTableProgress(const TTableProgress&) = delete;
  TTableProgress& operator=(const TTableProgress&) = delete;

  // Row done (counting from 1), starting on file line fileLine, of what the verb does ("Prüfe",
  // "Schreibe").
  void Show(const char* verb, std::size_t done, std::int64_t fileLine);
  void Clear();

 private:
  TTextOutput& err_;
  bool enabled_;
  std::size_t rows_;
  std::int64_t lastLine_;
  std::size_t step_;
  std::size_t shownLength_ = 0;
};

}  // namespace drahtolin
