// The progress line of a long table on a terminal: redrawn in place, never leaving a longer
// line's tail behind, and gone before anything else is written.
#include "cli/TableProgress.h"

#include <gtest/gtest.h>

#include <string>

namespace drahtolin {
namespace {

TEST(TableProgressTest, ShorterLineBlanksTheLongerOnesTailAndClearLeavesNothing) {
  TStringOutput err;
  {
    TTableProgress progress(err, true, 1000, 1001);
    progress.Show("Schreibe", 1000, 1001);
    progress.Show("Prüfe", 10, 11);
  }
  // 28 bytes, then 24 (the umlaut takes two) and 4 blanks; the end clears all 24.
  EXPECT_EQ(err.Text(),
            "\rSchreibe Zeile 1001 von 1001"
            "\rPrüfe Zeile 11 von 1001    "
            "\r" +
                std::string(24, ' ') + "\r");
}

struct TSilentCase {
  const char* What;
  bool Terminal;
  std::size_t Rows;
  std::size_t Done;
};

TEST(TableProgressTest, ShowsNothingOffATerminalForAShortTableOrBetweenHundredths) {
  const TSilentCase cases[] = {
      {"no terminal", false, 1000, 1000},
      {"short table", true, TTableProgress::LongTable - 1, TTableProgress::LongTable - 1},
      {"between hundredths", true, 1000, 15},
  };
  for (const TSilentCase& c : cases) {
    TStringOutput err;
    {
      TTableProgress progress(err, c.Terminal, c.Rows, static_cast<std::int64_t>(c.Rows) + 1);
      progress.Show("Prüfe", c.Done, static_cast<std::int64_t>(c.Done) + 1);
    }
    EXPECT_EQ(err.Text(), "") << c.What;
  }
}

}  // namespace
}  // namespace drahtolin
