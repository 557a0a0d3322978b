/*
 * Runs the command line in this process and checks its exit status, its texts on both streams and
 * the bytes of the object file it leaves. The fixture gives each test a fresh folder with a target
 * in it and sets the regional decimal separator, which is state outside the fixture, to a comma.
 * Good runs are compared with golden files; refused ones are held to their message and to leaving
 * no target. Many tests walk through a table of cases, with a trace that names the failing one.
 * The last test has no stored results: it draws random inputs and compares a run with hints
 * against the same run without them.
 */
#include "cli/RunCli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "generator/DecimalSeparator.h"
#include "program/GuidePath.h"
#include "tests/cli/CliTestSupport.h"
#include "tests/generator/HeadspanTestSupport.h"
#include "tests/objectfile/UnprivilegedRun.h"

namespace drahtolin {
namespace {

using testsupport::GoldenFile;
using testsupport::ReadBytes;
using testsupport::RunWith;
using testsupport::TCliResult;
using testsupport::TTempDir;
using testsupport::WriteBytes;

// GoogleTest builds a new fixture for each test, so target_ names a file that does not exist yet
// when a test starts. The separator outlives the fixture: RunUnder changes it and does not put it
// back, and SetUp makes the next test independent of that.
class RunCliTest : public ::testing::Test {
 protected:
  // Tests that give no separator get the one of German regional settings.
  void SetUp() override { SetDecimalSeparator(','); }

  // A run under the given regional separator that writes target_.
  TCliResult RunUnder(char regional, std::vector<std::string> arguments) {
    // Has to come before the run: a run whose arguments give no --decimal-separator reads with
    // this one. The arguments are a copy, so adding --output leaves the caller's table of cases as
    // it is.
    SetDecimalSeparator(regional);
    arguments.push_back("--output=" + target_);
    return RunWith(arguments);
  }

  // Must stay declared before target_: members are initialised in the order of their declaration,
  // and target_ asks dir_ for its path.
  TTempDir dir_;
  std::string target_ = dir_.File("QTW.qvlobj");
};

// A run with nothing to report is silent on both streams. A replaced gap, a hint or an error puts
// text on standard error, as the tests below show.
TEST_F(RunCliTest, GoodRunWritesTheFileAndPrintsNothing) {
  const TCliResult result = RunWith({"--gaps", "10", "--output", target_});
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(ReadBytes(target_), GoldenFile("SingleGap10.qvlobj"));
}

// 4.2, 5.35 and 2.4 are the defaults written with a point, so giving them has to lead to the same
// golden file as giving the gaps alone. One gap list serves both separators because 5/10/5 has no
// decimals.
TEST_F(RunCliTest, BothOptionFormsAndAnotherSeparatorGiveTheSameFile) {
  const TCliResult result =
      RunWith({"--decimal-separator=.", "--sag", "4.2", "--contact-wire-height=5.35",
               "--wire-distance", "2.4", "--gaps=5/10/5", "--output=" + target_});
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(ReadBytes(target_), GoldenFile("Gaps5_10_5.qvlobj"));
}

// The 0 at gap 2 ends the row of tracks, so the 3 and the 7 behind it become 0 and are reported.
// Gap 4 lies behind it too, but already reads "0": its text does not change and it gets no line. A
// replacement is only a notice, and the status stays 0.
TEST_F(RunCliTest, ReportsOnlyTheGapsWhoseTextChanged) {
  const TCliResult result = RunWith({"--gaps=4,5/0/3/0/7", "--output", target_});
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(result.Err,
            "Abstand 3: \"3\" durch \"0\" ersetzt\n"
            "Abstand 5: \"7\" durch \"0\" ersetzt\n");
}

// The statuses sort the endings: 1 asks for other input, 2 is a text that is no number, 3 a file
// that cannot be written, 4 a failure in the arithmetic. The messages are compared whole, line end
// included, so a changed word or an added hint fails the case.
TEST_F(RunCliTest, ExitStatusAndMessageForEachWayARunEnds) {
  struct TCase {
    std::vector<std::string> Arguments;
    int Status;
    std::string Err;
  };
  // The folder "missing" is never created, so this name fails for want of its parent. The case
  // that names the existing folder dir_ as the file has the same status 3 but another message.
  const std::string missingFolder = dir_.File("missing/QTW.qvlobj");
  // A blank gap as in "4,5/ /0" is a text that is no number (2), whereas an empty --sag is a
  // missing input (1). /dev/full can be opened and refuses the bytes only when they are written,
  // which reaches an error that a bad name does not.
  const TCase cases[] = {
      {{"--gaps=10", "--output="}, 1, "Du solltest einen Dateinamen eingeben\n"},
      {{"--gaps=10", "--sag="}, 1, "Bitte Eingabe machen!\n"},
      {{"--gaps=4,5/ /0"}, 2, "' ' ist kein gültiger Gleitkommawert.\n"},
      {{"--gaps=10", "--sag", "0,0"}, 1, "Hier darf keine Null stehen!\n"},
      {{}, 1, "Bitte Gleisabstände eingeben!\n"},
      {{"--gaps=4,5/-4,5"}, 1, "Bitte Gleisabstände eingeben!\n"},
      {{"--gaps=10", "--contact-wire-height=5.35"},
       2,
       "--contact-wire-height: '5.35' ist kein gültiger Gleitkommawert. (Dezimaltrennzeichen ist "
       "\",\"; --decimal-separator=. liest Zahlen mit Punkt)\n"},
      {{"--gaps=10", "--output", missingFolder}, 3, "Ungültiger Dateiname.\n"},
      {{"--gaps=10", "--output", dir_.Path().string()}, 3, "Dateizugriff verweigert.\n"},
#ifndef _WIN32
      {{"--gaps=10", "--output", "/dev/full"}, 3, "E/A-Fehler 112.\n"},
#endif
      {{"--gaps=1E-2470"}, 4, "Gleitkommaüberlauf.\n"},
      {{"--gaps=1E-2480"}, 4, "Gleitkommadivision durch Null.\n"},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> arguments = c.Arguments;
    // Looks for the beginning of the word, so both "--output=..." and "--output" with a separate
    // value count. Adding a second --output to such a case would end it with the usage error for a
    // repeated option.
    const bool namesOutput =
        std::any_of(arguments.begin(), arguments.end(),
                    [](const std::string& a) { return a.starts_with("--output"); });
    if (!namesOutput) {
      arguments.push_back("--output=" + target_);
    }
    std::string shown;
    for (const std::string& a : arguments)
      shown += a + " ";
    SCOPED_TRACE(shown);
    const TCliResult result = RunWith(arguments);
    EXPECT_EQ(result.Status, c.Status);
    EXPECT_EQ(result.Err, c.Err);
    EXPECT_EQ(result.Out, "");
  }
  // One look after the loop covers all the cases: nothing in it removes the target, so a file
  // written by any of them would still be here.
  EXPECT_FALSE(std::filesystem::exists(target_));
}

// The texts not given are the window's defaults under the separator the run reads with: the
// one given, else the regional settings' one. Either way the defaults read.
TEST_F(RunCliTest, DefaultsAreWrittenWithTheSeparatorInForce) {
  struct TCase {
    char Regional;
    std::vector<std::string> Arguments;
    const char* Golden;
    // Cases that give three values leave this empty and so check that the run had nothing to
    // report.
    std::string Err = "";
  };
  // The track of 4,5 / 4,5 lies in the middle of the span, which the hints point out.
  const std::string flat =
      "Hinweis: Hänger an Gleis 1 ist 0,00 m lang: das Gleis liegt in der Mitte der "
      "Spannweite\n";
  // A golden file serves cases under different separators because the separator decides how texts
  // are read, not what is written. Under ";" the defaults have to become "4;2", "5;35" and "2;4"
  // for the run to succeed; the gaps 5/10/5 have no decimals that could fail.
  const TCase cases[] = {
      {'.', {"--gaps=10"}, "SingleGap10.qvlobj"},
      {',', {"--gaps=10"}, "SingleGap10.qvlobj"},
      {'.', {"--gaps=4.5/4.5"}, "Gaps4,5_4,5.qvlobj", flat},
      {'.', {"--sag=4.2", "--gaps=5/10/5"}, "Gaps5_10_5.qvlobj"},
      {',', {"--decimal-separator=.", "--gaps=4.5/4.5"}, "Gaps4,5_4,5.qvlobj", flat},
      {'.', {"--decimal-separator=,", "--gaps=4,5/4,5"}, "Gaps4,5_4,5.qvlobj", flat},
      {'.', {"--decimal-separator=;", "--gaps=5/10/5"}, "Gaps5_10_5.qvlobj"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.Regional) + " " + c.Arguments.back());
    const TCliResult result = RunUnder(c.Regional, c.Arguments);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err, c.Err);
    EXPECT_EQ(ReadBytes(target_), GoldenFile(c.Golden));
    // The next case must write the file itself; a leftover with the same bytes would hide that it
    // wrote none.
    std::filesystem::remove(target_);
  }
}

// A number with the other of "," and "." names its option and the way to read it; a text
// that no separator saves keeps the plain message.
TEST_F(RunCliTest, NumberWithTheOtherSeparatorSaysHowToGoOn) {
  struct TCase {
    char Regional;
    std::vector<std::string> Arguments;
    std::string Err;
  };
  const std::string refused = " ist kein gültiger Gleitkommawert.";
  const std::string readsComma =
      " (Dezimaltrennzeichen ist \".\"; --decimal-separator=, liest "
      "Zahlen mit Komma)\n";
  // The two cases with one text in two options fix the order of reading, whatever the order on the
  // command line: --sag is named before --gaps, and --wire-distance before --sag. "1,2,3" has one
  // comma too many under either separator, so neither the option nor the advice is added. In
  // "10/4,5" only the failing gap is quoted, not the whole list.
  const TCase cases[] = {
      {'.', {"--gaps=4,5/4,5"}, "--gaps: '4,5'" + refused + readsComma},
      {'.', {"--gaps=10", "--sag=4,2"}, "--sag: '4,2'" + refused + readsComma},
      {'.',
       {"--gaps=10", "--contact-wire-height=5,35"},
       "--contact-wire-height: '5,35'" + refused + readsComma},
      {'.', {"--gaps=10", "--wire-distance=2,4"}, "--wire-distance: '2,4'" + refused + readsComma},
      // The same text twice: the option the run reads first.
      {'.', {"--gaps=4,5", "--sag=4,5"}, "--sag: '4,5'" + refused + readsComma},
      {'.',
       {"--sag=4,5", "--gaps=10", "--wire-distance=4,5"},
       "--wire-distance: '4,5'" + refused + readsComma},
      {'.', {"--gaps=10/4,5"}, "--gaps: '4,5'" + refused + readsComma},
      // Under "," a number with "." is told the way back as well.
      {',',
       {"--gaps=4.5"},
       "--gaps: '4.5'" + refused +
           " (Dezimaltrennzeichen ist \",\"; --decimal-separator=. liest Zahlen mit Punkt)\n"},
      {',',
       {"--gaps=10", "--sag=4.2"},
       "--sag: '4.2'" + refused +
           " (Dezimaltrennzeichen ist \",\"; --decimal-separator=. liest Zahlen mit Punkt)\n"},
      {'.',
       {"--decimal-separator=;", "--gaps=4,5"},
       "--gaps: '4,5'" + refused +
           " (Dezimaltrennzeichen ist \";\"; --decimal-separator=, liest Zahlen mit Komma)\n"},
      {'.', {"--gaps=1,2,3"}, "'1,2,3'" + refused + "\n"},
      {'.', {"--gaps=x"}, "'x'" + refused + "\n"},
      // Too large under "," as well.
      {'.', {"--gaps=1,19E4932"}, "'1,19E4932'" + refused + "\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.Regional) + " " + c.Arguments.back());
    const TCliResult result = RunUnder(c.Regional, c.Arguments);
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Err, c.Err);
    EXPECT_FALSE(std::filesystem::exists(target_));
  }
}

// The word after --sag is its value although it begins with "-". A word that begins with "--" is
// not taken this way: in the next test "--sag" followed by "--gaps=10" lacks its value. The
// negative sag itself is accepted.
TEST_F(RunCliTest, ValueBeginningWithAMinusIsTakenInEitherForm) {
  EXPECT_EQ(RunWith({"--sag", "-4,2", "--gaps=10", "--output", target_}).Status, 0);
  EXPECT_EQ(RunWith({"--sag=-4,2", "--gaps=10", "--output", target_}).Status, 0);
}

TEST_F(RunCliTest, UsageErrorsNameTheBadArgument) {
  struct TCase {
    std::vector<std::string> Arguments;
    std::string Named;
  };
  // The list with 22 gaps is one longer than the longest that TwentyOneGapsAreAccepted lets pass.
  // Behind "--" even "--gaps=10" is no longer an option but an argument that the program does not
  // take.
  const TCase cases[] = {
      {{"--bogus=1"}, "\"--bogus\""},
      // A short option is an option, if unknown; a bare word is an argument.
      {{"-x"}, "unbekannte Option \"-x\""},
      {{"QTW.qvlobj"}, "unerwartetes Argument \"QTW.qvlobj\""},
      {{"--sag"}, "\"--sag\""},
      {{"--sag", "--gaps=10"}, "\"--sag\""},
      {{"--decimal-separator=,,"}, "--decimal-separator"},
      {{"--gaps=1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/18/19/20/21/22"}, "--gaps"},
      {{"--version=1"}, "\"--version\""},
      // Nothing may follow the end of the options: the program takes no operands.
      {{"--", "QTW.qvlobj"}, "\"QTW.qvlobj\""},
      {{"--", "--gaps=10"}, "\"--gaps=10\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Arguments.front());
    std::vector<std::string> arguments = c.Arguments;
    // Added behind the case's own words, so the lone "--sag" is followed by another option and
    // does not stand at the end of the line. Behind "--" this word is an argument too, but the
    // message names the first one.
    arguments.push_back("--output=" + target_);
    const TCliResult result = RunWith(arguments);
    EXPECT_EQ(result.Status, 64);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find(c.Named), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("--help"), std::string::npos) << result.Err;
  }
  EXPECT_FALSE(std::filesystem::exists(target_));
}

// A second --gaps would overwrite only the gaps it names and keep the others of the first.
TEST_F(RunCliTest, RepeatedOptionIsAUsageErrorThatNamesIt) {
  struct TCase {
    std::vector<std::string> Arguments;
    std::string Message;
  };
  // The third case gives --output once; its second comes from the line added in the loop. -h and
  // --help count as one option, and the message uses the spelling that came second. Repeating the
  // same value, as --sag does with 4,2, is refused like a different one.
  const TCase cases[] = {
      {{"--gaps=1/2/3", "--gaps=4"}, "Option \"--gaps\" mehrfach angegeben"},
      {{"--sag", "4,2", "--gaps=10", "--sag=4,2"}, "Option \"--sag\" mehrfach angegeben"},
      {{"--output=a.qvlobj", "--gaps=10"}, "Option \"--output\" mehrfach angegeben"},
      {{"--decimal-separator=,", "--decimal-separator", "."},
       "Option \"--decimal-separator\" mehrfach angegeben"},
      {{"--help", "-h"}, "Option \"-h\" mehrfach angegeben"},
      {{"--version", "--version"}, "Option \"--version\" mehrfach angegeben"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    std::vector<std::string> arguments = c.Arguments;
    arguments.push_back("--output=" + target_);
    const TCliResult result = RunWith(arguments);
    EXPECT_EQ(result.Status, 64);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "drahtolin-cli: " + c.Message + "\nHilfe: drahtolin-cli --help\n");
  }
  EXPECT_FALSE(std::filesystem::exists(target_));
}

// Each refused byte already has a place in a number's text, which would then read two ways.
TEST_F(RunCliTest, SeparatorThatBelongsToTheNumberSyntaxIsRefusedWithTheReason) {
  struct TCase {
    std::string Separator;
    std::string Reason;
  };
  // With "E" as the separator, for example, "1E2" could mean 1,2 as well as 100.
  const TCase cases[] = {
      {"0", "ist eine Ziffer"},
      {"7", "ist eine Ziffer"},
      {"9", "ist eine Ziffer"},
      {"+", "ist ein Vorzeichen"},
      {"-", "ist ein Vorzeichen"},
      {"E", "ist das Zeichen des Exponenten"},
      {"e", "ist das Zeichen des Exponenten"},
      {" ", "ist ein Leerzeichen, das vor und nach der Zahl übersprungen wird"},
      // "--gaps=4/5" would otherwise be the two gaps 4 and 5.
      {"/", "ist das Trennzeichen der Abstände in --gaps (\"4,5/3,2\")"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("\"" + c.Separator + "\"");
    const TCliResult result =
        RunWith({"--decimal-separator=" + c.Separator, "--gaps=10", "--output=" + target_});
    EXPECT_EQ(result.Status, 64);
    EXPECT_EQ(result.Err, "drahtolin-cli: --decimal-separator: \"" + c.Separator + "\" " +
                              c.Reason + " und kann kein Dezimaltrennzeichen sein\n" +
                              "Hilfe: drahtolin-cli --help\n");
  }
  EXPECT_FALSE(std::filesystem::exists(target_));
}

TEST_F(RunCliTest, SeparatorOfMoreThanOneByteIsRefusedForWhatItIs) {
  struct TCase {
    std::string Separator;
    std::string Message;
  };
  const std::string multiByte =
      "ist in UTF-8 mehr als ein Byte lang; die Texte werden Byte für Byte gelesen, das "
      "Trennzeichen muss ein einzelnes Byte sein";
  // The long explanation is for exactly one character that UTF-8 writes in two, three or four
  // bytes. Everything else that is not a single byte gets the plain message: nothing at all, two
  // commas, two characters. "\xC3," belongs there too, because the lead byte C3 needs a
  // continuation byte from 80 to BF and a comma is 2C, so the two bytes do not form one character.
  const TCase cases[] = {
      {"\xC3\xA4", "\"\xC3\xA4\" " + multiByte},                  // ä
      {"\xE2\x80\xA4", "\"\xE2\x80\xA4\" " + multiByte},          // one dot leader
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\" " + multiByte},  // four bytes
      {"", "genau ein Zeichen erwartet, angegeben \"\""},
      {",,", "genau ein Zeichen erwartet, angegeben \",,\""},
      {"\xC3\xA4\xC3\xA4", "genau ein Zeichen erwartet, angegeben \"\xC3\xA4\xC3\xA4\""},
      {"\xC3,", "genau ein Zeichen erwartet, angegeben \"\xC3,\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    const TCliResult result =
        RunWith({"--decimal-separator=" + c.Separator, "--gaps=10", "--output=" + target_});
    EXPECT_EQ(result.Status, 64);
    EXPECT_EQ(result.Err, "drahtolin-cli: --decimal-separator: " + c.Message +
                              "\nHilfe: drahtolin-cli --help\n");
  }
  EXPECT_FALSE(std::filesystem::exists(target_));
}

// The texts are the three defaults once more, now with an apostrophe, so the golden file of the
// plain 5/10/5 run has to come out.
TEST_F(RunCliTest, AnyOtherSingleByteSeparatesTheDecimals) {
  const TCliResult result =
      RunWith({"--decimal-separator='", "--sag=4'2", "--contact-wire-height=5'35",
               "--wire-distance=2'4", "--gaps=5/10/5", "--output=" + target_});
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(ReadBytes(target_), GoldenFile("Gaps5_10_5.qvlobj"));
}

// The upper limit from its good side: 22 gaps are a usage error in the test above. Standard error
// is shown if the run fails but not compared.
TEST_F(RunCliTest, TwentyOneGapsAreAccepted) {
  const TCliResult result = RunWith(
      {"--gaps=1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/18/19/20/21", "--output", target_});
  EXPECT_EQ(result.Status, 0) << result.Err;
}

TEST_F(RunCliTest, HelpGoesToStandardOutput) {
  const TCliResult result = RunWith({"--help"});
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(result.Err, "");
  // The comma in "hier" is the separator that SetUp put in force. The help needs no --gaps, whose
  // absence ends an ordinary run with status 1.
  for (const char* part : {"Aufruf: drahtolin-cli", "--decimal-separator", "hier \",\"",
                           "-h, --help", "--version", "70 interner Fehler"}) {
    EXPECT_NE(result.Out.find(part), std::string::npos) << part;
  }
  EXPECT_FALSE(std::filesystem::exists(target_));

  const TCliResult shortForm = RunWith({"-h"});
  EXPECT_EQ(shortForm.Status, 0);
  EXPECT_EQ(shortForm.Out, result.Out);
  EXPECT_EQ(shortForm.Err, "");
}

// The marker is allowed at the end, where nothing follows it, and leaves the options before it in
// force.
TEST_F(RunCliTest, DoubleDashEndsTheOptions) {
  const TCliResult result = RunWith({"--gaps=10", "--output", target_, "--"});
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(ReadBytes(target_), GoldenFile("SingleGap10.qvlobj"));
}

TEST_F(RunCliTest, HelpNamesTheInstalledGuide) {
  const TCliResult result = RunWith({"--help"});
  EXPECT_NE(result.Out.find("\nAnleitung: " + GuidePath() + "\n"), std::string::npos) << result.Out;
  // The help has to name the guide where GuidePath says it is installed, not its place in the
  // source tree.
  EXPECT_EQ(result.Out.find("docs/"), std::string::npos) << result.Out;
}

// The help shows the defaults as they read under the separator in force.
TEST_F(RunCliTest, HelpShowsTheDefaultsWithTheSeparatorInForce) {
  struct TCase {
    char Regional;
    std::vector<std::string> Arguments;
    const char* Separator;
  };
  // In the last case the separator comes after --help and still shapes the text, so the help
  // cannot be printed at the moment its option is met: the arguments behind it count as well.
  const TCase cases[] = {
      {',', {"--help"}, ","},
      {'.', {"--help"}, "."},
      {'.', {"--decimal-separator=,", "--help"}, ","},
      {',', {"--help", "--decimal-separator=."}, "."},
  };
  for (const TCase& c : cases) {
    // Each expected part is built around the separator: under "." the defaults are looked for as
    // "4.2", "5.35" and "2.4", and the example for the gaps as "4.5/4.5".
    const std::string s = c.Separator;
    SCOPED_TRACE(std::string(1, c.Regional) + " " + c.Arguments.back());
    const std::string out = RunUnder(c.Regional, c.Arguments).Out;
    for (const std::string& part :
         {"(Vorgabe \"4" + s + "2\")", "(Vorgabe \"5" + s + "35\")", "(Vorgabe \"2" + s + "4\")",
          "etwa \"4" + s + "5/4" + s + "5\"", "hier \"" + s + "\""}) {
      EXPECT_NE(out.find(part), std::string::npos) << part;
    }
  }
}

// The output is compared whole with that of -h, so a version line in front of the help would fail.
// The second run has everything it needs to write a file, and --version alone keeps it from doing
// so.
TEST_F(RunCliTest, HelpGoesBeforeVersionAndNeitherWritesAFile) {
  EXPECT_EQ(RunWith({"--version", "--help"}).Out, RunWith({"-h"}).Out);
  const TCliResult version = RunWith({"--version", "--gaps=10", "--output", target_});
  EXPECT_EQ(version.Status, 0);
  EXPECT_TRUE(version.Out.starts_with("drahtolin-cli ")) << version.Out;
  EXPECT_FALSE(std::filesystem::exists(target_));
}

TEST_F(RunCliTest, ReadOnlyTargetKeepsItsBytes) {
  // The superuser writes through permissions, which would make the read-only file no obstacle, so
  // the body runs as an ordinary user. The bytes are checked besides the status because a target
  // emptied before the error would still give the right message.
  testsupport::AsUnprivilegedUser(dir_.Path(), [&] {
    const std::string original = "read only\r\n";
    WriteBytes(target_, original);
    testsupport::TReadOnlyFile readOnly(target_);
    const TCliResult result = RunWith({"--gaps=10", "--output", target_});
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(result.Err, "Dateizugriff verweigert.\n");
    EXPECT_EQ(ReadBytes(target_), original);
  });
}

// Over random headspans, inside and outside the rules, with and without stagger: the hints
// add lines to standard error and change nothing else, neither a byte of the file nor the exit
// status nor any other message.
TEST_F(RunCliTest, HintsChangeNeitherTheFileNorTheStatus) {
  // The pools mix numbers that give a headspan with zeros, negatives, huge values, an empty text
  // and "x", so that failing runs are compared as well as good ones. The test does not care how a
  // run ends, only that both runs of a round end alike.
  const std::vector<std::string> lengths = {"4,5",    "3,5", "0", "0,0",  "-2",   "10", "4",
                                            "1E4000", "x",   "",  "0,41", "-0,6", "0,3"};
  const std::vector<std::string> heights = {"5,35", "4,9", "7", "0,2", "-1", "1E4931"};
  // The seed is fixed, so a failure comes back when the test is run again. The distributions may
  // draw other texts under another standard library; the trace therefore prints the arguments of
  // the round.
  std::mt19937 random(23);
  const auto pick = [&random](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  // Gives one text and up to most further ones, joined by "/". With 20 that is 1 to 21 gaps, the
  // longest list --gaps takes; with 19 it is 1 to 20 staggers.
  const auto row = [&random, &pick](const std::vector<std::string>& from, int most) {
    std::string text = pick(from);
    for (int i = std::uniform_int_distribution<int>(0, most)(random); i > 0; --i) {
      text += "/" + pick(from);
    }
    return text;
  };
  const std::string quiet = dir_.File("quiet.qvlobj");
  // Counts lines, not runs. The check on it at the end keeps the test from passing on inputs for
  // which no hint was ever printed.
  int hinted = 0;
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> arguments = {"--gaps=" + row(lengths, 20), "--sag=" + pick(heights),
                                          "--contact-wire-height=" + pick(heights),
                                          "--wire-distance=" + pick(lengths)};
    if (round % 2 == 0) {
      arguments.push_back("--stagger=" + row(lengths, 19));
    }
    SCOPED_TRACE(::testing::PrintToString(arguments));
    // A failing round writes neither file. Leftovers of an earlier round would then exist on both
    // sides and be compared in place of this round's result.
    std::filesystem::remove(target_);
    std::filesystem::remove(quiet);
    std::vector<std::string> withHints = arguments;
    withHints.push_back("--output=" + target_);
    std::vector<std::string> without = arguments;
    without.push_back("--output=" + quiet);
    without.push_back("--no-hints");
    const TCliResult loud = RunWith(withHints);
    const TCliResult silent = RunWith(without);
    EXPECT_EQ(loud.Status, silent.Status);
    EXPECT_EQ(std::filesystem::exists(target_), std::filesystem::exists(quiet));
    if (std::filesystem::exists(target_)) {
      EXPECT_EQ(ReadBytes(target_), ReadBytes(quiet));
    }
    // Collects what is left of the first run's messages without its hints. getline drops the line
    // end, so it is added again, and the result has to equal the second run's standard error byte
    // for byte.
    std::string rest;
    std::istringstream lines(loud.Err);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("Hinweis: ")) {
        ++hinted;
      } else {
        rest += line + "\n";
      }
    }
    EXPECT_EQ(rest, silent.Err);
    EXPECT_EQ(silent.Err.find("Hinweis"), std::string::npos);
  }
  // The inputs are drawn so that many runs have hints to give.
  EXPECT_GT(hinted, 50);
}

}  // namespace
}  // namespace drahtolin
