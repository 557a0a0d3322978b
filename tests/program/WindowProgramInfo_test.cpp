// The window programs' --help and --version: which arguments ask for them, what they print,
// and what a stream that takes nothing makes of them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "program/ExitStatus.h"
#include "program/GuidePath.h"
#include "program/WindowProgramInfo.h"
#include "text/TextOutput.h"

namespace drahtolin {
namespace {

// A closed or full standard output: every text is refused.
class TRefusingOutput final : public TTextOutput {
 public:
  void Write(std::string_view) override {}
  bool Flush() override { return false; }
};

TEST(WindowProgramInfoTest, OnlyHelpAndVersionAreAnsweredHelpFirst) {
  const struct {
    std::vector<std::string> Arguments;
    std::optional<std::string> Begins;  // nothing: the window opens
  } cases[] = {
      {{}, std::nullopt},
      {{"-platform", "xcb"}, std::nullopt},
      {{"--helpme"}, std::nullopt},
      {{"--help"}, "Aufruf: drahtolin "},
      {{"-h"}, "Aufruf: drahtolin "},
      {{"--version"}, "drahtolin " DRAHTOLIN_VERSION "\n"},
      {{"--version", "--help"}, "Aufruf: drahtolin "},
      {{"-platform", "offscreen", "--version"}, "drahtolin " DRAHTOLIN_VERSION "\n"},
  };
  for (const auto& c : cases) {
    TStringOutput out;
    TStringOutput err;
    const std::optional<int> status = AnswerWindowProgramInfo(c.Arguments, out, err);
    ASSERT_EQ(status.has_value(), c.Begins.has_value()) << out.Text();
    if (c.Begins) {
      EXPECT_EQ(*status, cliexit::Written);
      EXPECT_TRUE(out.Text().starts_with(*c.Begins)) << out.Text();
      EXPECT_EQ(err.Text(), "");
    }
  }
}

// The toolkit's options are none of the user's business, on Linux or on Windows.
TEST(WindowProgramInfoTest, HelpNamesOurOptionsAndTheGuideButNoToolkit) {
  TStringOutput out;
  TStringOutput err;
  AnswerWindowProgramInfo({"--help"}, out, err);
  const std::string& help = out.Text();
  // The guide's path may hold anything; the text before it may not.
  const std::string ours = help.substr(0, help.find("\nAnleitung: "));
  for (const char* foreign : {"Qt", "-platform", "xcb"}) {
    EXPECT_EQ(ours.find(foreign), std::string::npos) << foreign << " in:\n" << help;
  }
  for (const char* own : {"-h, --help", "--version", "drahtolin-cli"}) {
    EXPECT_NE(help.find(own), std::string::npos) << own << " missing in:\n" << help;
  }
  EXPECT_TRUE(help.ends_with("\nAnleitung: " + GuidePath() + "\n")) << help;
}

TEST(WindowProgramInfoTest, AStreamThatTakesNothingIsAFileErrorWithALine) {
  for (const char* option : {"--help", "--version"}) {
    TRefusingOutput out;
    TStringOutput err;
    EXPECT_EQ(AnswerWindowProgramInfo({option}, out, err), cliexit::FileError) << option;
    EXPECT_EQ(err.Text(),
              "drahtolin: Schreibfehler: die Standardausgabe nimmt den Text nicht an\n");
  }
}

}  // namespace
}  // namespace drahtolin
