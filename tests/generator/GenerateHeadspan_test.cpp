/*
 * Runs the headspan generator on given input texts and checks the bytes of the object file, the
 * notices and gap settings that reached the host, and the error that passed out. Whole documents
 * are compared with golden files; other segment counts are checked by point, line and face counts
 * derived from the number of gaps. A table of cases drives one parameterised test, in which an
 * edit of a common input decides how the run ends. Write and close failures come from an in-memory
 * file API, which also shows how many bytes arrived and how often the file was closed.
 */
#include "generator/GenerateHeadspan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <filesystem>
#include <functional>
#include <optional>

#include "arith/CheckedArithmetic.h"
#include "generator/DecimalParsing.h"
#include "generator/DecimalSeparator.h"
#include "objectfile/InOutError.h"
#include "tests/generator/HeadspanTestSupport.h"

namespace drahtolin {
namespace {

using testsupport::GoldenFile;
using testsupport::InputWithGaps;
using testsupport::ReadBytes;
using testsupport::SplitLines;
using testsupport::TMemoryFileApi;
using testsupport::TRecordingHost;
using testsupport::TTempDir;
using testsupport::WriteBytes;
using testsupport::ZeroSettingsFrom;

class GenerateHeadspanTest : public ::testing::Test {
 protected:
  // The separator is state outside the fixture and the input texts are written with a comma, so it
  // is set again before each test.
  void SetUp() override { SetDecimalSeparator(','); }

  // Runs with the file in the temp folder unless the input names another.
  void Run(THeadspanInput& input) {
    // Inputs from InputWithGaps carry this bare name. Without the swap the run would write to the
    // working directory and the tests would look for the result in the wrong place.
    if (input.FileNameText == "QTW.qvlobj") {
      input.FileNameText = target_;
    }
    GenerateHeadspan(input, host_);
  }

  // Must stay declared before target_, whose initialiser calls it: members are initialised in
  // order of declaration.
  TTempDir dir_;
  std::string target_ = dir_.File("QTW.qvlobj");
  TRecordingHost host_;
};

TEST_F(GenerateHeadspanTest, DefaultsWithOneGapOfTenGiveTheFortyNineLineFile) {
  THeadspanInput input = InputWithGaps({"10"});
  Run(input);
  EXPECT_TRUE(host_.Notices.empty());
  // Settings start behind the first gap whose text is "0". Gap 1 is 10 and gap 2 is "0" by
  // default, so gaps 3 to 21 are set, even though they already read "0".
  EXPECT_EQ(host_.GapSettings, ZeroSettingsFrom(3));
  EXPECT_EQ(ReadBytes(target_), GoldenFile("SingleGap10.qvlobj"));
}

TEST_F(GenerateHeadspanTest, GapsFiveTenFiveGiveTheFileWithTwoDroppers) {
  // Droppers hang at the inner positions only, so N gaps give N - 1 of them. Here W = 20 puts the
  // pairs at -10, -5, 5 and 10, with droppers at -5 and 5.
  THeadspanInput input = InputWithGaps({"5", "10", "5"});
  Run(input);
  EXPECT_EQ(ReadBytes(target_), GoldenFile("Gaps5_10_5.qvlobj"));
}

TEST_F(GenerateHeadspanTest, GapsFourFiveTwiceGiveTheFileWithAFlatDropperInTheMiddle) {
  // The track lies in the middle: its dropper runs from H down to H.
  THeadspanInput input = InputWithGaps({"4,5", "4,5"});
  Run(input);
  EXPECT_EQ(ReadBytes(target_), GoldenFile("Gaps4,5_4,5.qvlobj"));
}

TEST_F(GenerateHeadspanTest, ReplacesAnExistingFileAndRepeatsItsBytes) {
  // The old content is long on purpose: a run that overwrote the file without cutting it would
  // leave x bytes behind the new end, and the comparison would fail.
  WriteBytes(target_, std::string(5000, 'x'));
  THeadspanInput first = InputWithGaps({"10"});
  Run(first);
  const std::string firstBytes = ReadBytes(target_);
  EXPECT_EQ(firstBytes, GoldenFile("SingleGap10.qvlobj"));

  THeadspanInput second = InputWithGaps({"10"});
  Run(second);
  EXPECT_EQ(ReadBytes(target_), firstBytes);
}

// The record counts, forms and face indices for a file of N segments.
struct TFileShape {
  int PlainPoints = 0;
  int IndentedPoints = 0;
  // Zero-based index among the points of both forms, the same numbering the faces use; -1 when no
  // point is indented.
  int FirstIndentedPoint = -1;
  int Lines = 0;
  std::vector<std::string> Faces;
};

TFileShape ShapeOf(const std::string& bytes) {
  TFileShape shape;
  const std::vector<std::string> lines = SplitLines(bytes);
  shape.Lines = static_cast<int>(lines.size());
  for (const std::string& line : lines) {
    // The whole line is compared, so one leading blank is what separates the two forms.
    if (line == "<Point>") {
      ++shape.PlainPoints;
    } else if (line == " <Point>") {
      if (shape.FirstIndentedPoint < 0) {
        // The points counted so far are the index of this one, so this must happen before the
        // counter goes up.
        shape.FirstIndentedPoint = shape.PlainPoints + shape.IndentedPoints;
      }
      ++shape.IndentedPoints;
    }
  }
  shape.Faces = testsupport::FacePointLists(bytes);
  return shape;
}

// The points are stored in pairs, so going round the quad takes the second pair backwards: base 40
// gives 40;41;43;42. In plain order the outline would cross itself.
std::string Face(int base) {
  return std::to_string(base) + ";" + std::to_string(base + 1) + ";" + std::to_string(base + 3) +
         ";" + std::to_string(base + 2);
}

TEST_F(GenerateHeadspanTest, CountsFormsAndFaceIndicesFollowTheSegmentCount) {
  struct TCountCase {
    // For N segments there are 2(N + 1) span wire points, 4(N - 1) dropper points and 8 cross wire
    // points, 6N + 6 together, and 2N + 1 faces. N = 9 gives 20 + 32 + 8 = 60 points, of which
    // dropper 8 and the cross wires are indented: 4 + 8 = 12. The lines come to 24N + 25, here
    // 241.
    int N;
    int Plain;
    int Indented;
    int FirstIndented;
    int Faces;
    int Lines;
  };
  // Dropper 8 (N >= 9) is the first indented dropper; below that the cross wires are.
  const TCountCase cases[] = {
      {1, 4, 8, 4, 3, 49},
      {8, 46, 8, 46, 17, 217},
      {9, 48, 12, 48, 19, 241},
      {21, 72, 60, 72, 43, 529},
  };
  for (const TCountCase& c : cases) {
    SCOPED_TRACE("N = " + std::to_string(c.N));
    // The cases share one target file, each replacing the file of the case before.
    THeadspanInput input = InputWithGaps(std::vector<std::string>(c.N, "1,5"));
    Run(input);
    const TFileShape shape = ShapeOf(ReadBytes(target_));
    EXPECT_EQ(shape.PlainPoints, c.Plain);
    EXPECT_EQ(shape.IndentedPoints, c.Indented);
    EXPECT_EQ(shape.FirstIndentedPoint, c.FirstIndented);
    EXPECT_EQ(shape.Lines, c.Lines);
    // The expected order is span wire, droppers, cross wires. Segment j joins pairs j - 1 and j,
    // so it starts at point 2j - 2; dropper k starts behind the 2N + 2 span wire points, at 2N - 2
    // + 4k; the cross wires follow at 6N - 2 and 6N + 2.
    std::vector<std::string> faces;
    for (int j = 1; j <= c.N; ++j)
      faces.push_back(Face(2 * j - 2));
    for (int k = 1; k < c.N; ++k)
      faces.push_back(Face(2 * c.N - 2 + 4 * k));
    faces.push_back(Face(6 * c.N - 2));
    faces.push_back(Face(6 * c.N + 2));
    EXPECT_EQ(static_cast<int>(shape.Faces.size()), c.Faces);
    EXPECT_EQ(shape.Faces, faces);
  }
  // The largest file, as its indices read.
  const TFileShape largest = ShapeOf(ReadBytes(target_));
  // Relies on N = 21 being the last case. Entries 0 to 20 are the span wire, the last starting at
  // 2 * 21 - 2 = 40; entries 21 to 40 are the 20 droppers; entry 41 is the first cross wire, at 6
  // * 21 - 2 = 124.
  EXPECT_EQ(largest.Faces[20], "40;41;43;42");
  EXPECT_EQ(largest.Faces[41], "124;125;127;126");
  EXPECT_EQ(largest.Faces.back(), "128;129;131;130");
}

// One way a run can end: a check that stops it, an error that passes out, or a file written
// from unusual texts; with what the host saw and what became of the file.
struct TFailureCase {
  const char* Name;
  // Applied to an input with gaps 4,5 / 4,5 whose file name is already the temp target, so an edit
  // may build on that name.
  std::function<void(THeadspanInput&)> Edit;
  // Compared in full, so an empty list demands that the host saw no notice.
  std::vector<std::string> Notices;
  std::optional<std::string> Error;  // the message of the error that passes out
  // Pairs of a gap number counted from 1 and its new text.
  std::vector<std::pair<int, std::string>> GapSettings;
  // Untouched means that the bytes placed there before the run are still there; for NotCreated the
  // test removes that file first and expects none afterwards.
  enum TFile { Untouched, Written, NotCreated } File;
  int SegmentsWritten = 0;  // for Written: the N of the file
  // For Written: the file begins with the first GoldenLines lines of this golden file (all of
  // them when 0), each text of GoldenChanges replaced by its new one.
  const char* Golden = nullptr;
  int GoldenLines = 0;
  std::vector<std::pair<std::string, std::string>> GoldenChanges = {};
};

// The first `count` CR LF lines of bytes, or all of them when count is 0.
std::string FirstLines(const std::string& bytes, int count) {
  std::size_t end = 0;
  for (int line = 0; line < count; ++line) {
    // Starting the search at end keeps the loop moving, since end already lies behind the previous
    // CR LF. With fewer lines than asked for, the whole text comes back.
    end = bytes.find("\r\n", end);
    if (end == std::string::npos) {
      return bytes;
    }
    end += 2;
  }
  return count == 0 ? bytes : bytes.substr(0, end);
}

std::string ReplacedEverywhere(std::string bytes,
                               const std::vector<std::pair<std::string, std::string>>& changes) {
  // The changes are applied in turn, so a later one also sees the text put in by an earlier one.
  // The search resumes behind the inserted text, which keeps a replacement that contains its own
  // pattern from being replaced again. The pattern must not be empty, because an empty one matches
  // everywhere.
  for (const auto& [from, to] : changes) {
    for (std::size_t at = bytes.find(from); at != std::string::npos;
         at = bytes.find(from, at + to.size())) {
      bytes.replace(at, from.size(), to);
    }
  }
  return bytes;
}

// GoogleTest finds this by argument-dependent lookup and shows the case name in its messages.
void PrintTo(const TFailureCase& c, std::ostream* os) {
  *os << c.Name;
}

class GenerateHeadspanFailureTest : public GenerateHeadspanTest,
                                    public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(GenerateHeadspanFailureTest, ShowsReportsAndTouchesTheFileAsTheCaseSays) {
  const TFailureCase& c = GetParam();
  const std::string original = "existing bytes\r\n";
  WriteBytes(target_, original);
  THeadspanInput input = InputWithGaps({"4,5", "4,5"});
  input.FileNameText = target_;
  c.Edit(input);
  // Comes after the edit and before the run, so the run starts without a file.
  if (c.File == TFailureCase::NotCreated) {
    std::filesystem::remove(target_);
  }

  // Stays empty when the run returns normally, which is different from an error with an empty
  // message.
  std::optional<std::string> error;
  try {
    GenerateHeadspan(input, host_);
  } catch (const Exception& e) {
    error = e.Message();
  }

  EXPECT_EQ(error, c.Error);
  EXPECT_EQ(host_.Notices, c.Notices);
  EXPECT_EQ(host_.GapSettings, c.GapSettings);
  for (const auto& [gap, text] : c.GapSettings) {
    // A setting must reach the input as well as the host, because the conversion that follows
    // reads the input. Gap numbers count from 1, the texts from 0.
    EXPECT_EQ(input.GapTexts[gap - 1], text) << "gap " << gap;
  }
  switch (c.File) {
    case TFailureCase::Untouched:
      EXPECT_EQ(ReadBytes(target_), original);
      break;
    case TFailureCase::NotCreated:
      EXPECT_FALSE(std::filesystem::exists(target_));
      EXPECT_FALSE(std::filesystem::exists(input.FileNameText));
      break;
    case TFailureCase::Written: {
      const std::string written = ReadBytes(target_);
      // N = 2 gives 73 lines. This also checks the length of files that are compared with only the
      // beginning of a golden file.
      EXPECT_EQ(ShapeOf(written).Lines, 24 * c.SegmentsWritten + 25);
      const std::string expected =
          ReplacedEverywhere(FirstLines(GoldenFile(c.Golden), c.GoldenLines), c.GoldenChanges);
      // An empty expectation would match the beginning of any file, so a golden file that yields
      // nothing must stop the case here.
      ASSERT_FALSE(expected.empty()) << c.Golden;
      if (c.GoldenLines == 0) {
        EXPECT_EQ(written, expected);
      } else {
        EXPECT_EQ(written.substr(0, expected.size()), expected);
      }
      break;
    }
  }
}

std::string NotANumber(const std::string& text) {
  return "'" + text + "' ist kein gültiger Gleitkommawert";
}

// The rows pin the order of the checks: the heights are converted, then the file name is checked,
// then empty texts. A zero sag stops the run before gaps are set to "0"; after that the gaps are
// converted and added, the span is checked, the coefficient computed and the file created. Where
// two faults are present, the message shows which comes first.
const TFailureCase FailureCases[] = {
    {"ContactWireHeightNotANumber",
     [](THeadspanInput& i) { i.ContactWireHeightText = "5.35"; },
     {},
     NotANumber("5.35"),
     {},
     TFailureCase::Untouched},
    {"EmptyContactWireHeightBeforeEmptyFileName",
     [](THeadspanInput& i) {
       // Two faults at once: the conversion error wins and no notice about the file name appears.
       i.ContactWireHeightText = "";
       i.FileNameText = "";
     },
     {},
     NotANumber(""),
     {},
     TFailureCase::Untouched},
    {"EmptyDistanceBeforeEmptyFileName",
     [](THeadspanInput& i) {
       i.WireDistanceText = "";
       i.FileNameText = "";
     },
     {},
     NotANumber(""),
     {},
     TFailureCase::Untouched},
    {"FileNameEmptyBeforeEmptySag",
     [](THeadspanInput& i) {
       i.FileNameText = "";
       i.SagText = "";
     },
     {"Du solltest einen Dateinamen eingeben"},
     std::nullopt,
     {},
     TFailureCase::Untouched},
    {"SagEmpty",
     [](THeadspanInput& i) { i.SagText = ""; },
     {"Bitte Eingabe machen!"},
     std::nullopt,
     {},
     TFailureCase::Untouched},
    {"EmptyGapBehindAZeroIsStillEmpty",
     [](THeadspanInput& i) {
       // If the gaps behind the "0" were set first, the empty gap 3 would become "0" and pass. The
       // notice and the empty settings show that emptiness is tested before.
       i.GapTexts[1] = "0";
       i.GapTexts[2] = "";
     },
     {"Bitte Eingabe machen!"},
     std::nullopt,
     {},
     TFailureCase::Untouched},
    {"SagNotANumber",
     [](THeadspanInput& i) { i.SagText = "4,2,"; },
     {},
     NotANumber("4,2,"),
     {},
     TFailureCase::Untouched},
    {"SagZero",
     [](THeadspanInput& i) { i.SagText = "0"; },
     {"Hier darf keine Null stehen!"},
     std::nullopt,
     {},
     TFailureCase::Untouched},
    {"SagZeroWrittenAsZeroComma",
     [](THeadspanInput& i) { i.SagText = "0,0"; },
     {"Hier darf keine Null stehen!"},
     std::nullopt,
     {},
     TFailureCase::Untouched},
    {"GapNotANumberAfterNormalisation",
     [](THeadspanInput& i) {
       // Gap 3 is already set to "0" when gap 1 fails, so the host has its settings although the
       // run ends with an error.
       i.GapTexts[0] = "x";
       i.GapTexts[1] = "0";
       i.GapTexts[2] = "5";
     },
     {},
     NotANumber("x"),
     ZeroSettingsFrom(3),
     TFailureCase::Untouched},
    {"SingleBlankGapIsNotEmptyButNoNumber",
     [](THeadspanInput& i) { i.GapTexts[1] = " "; },
     {},
     NotANumber(" "),
     ZeroSettingsFrom(4),
     TFailureCase::Untouched},
    {"FirstGapZeroClearsTheRow",
     [](THeadspanInput& i) {
       // The "0" in gap 1 wipes out the 5 and the 7 further right, which leaves no span.
       i.GapTexts[0] = "0";
       i.GapTexts[1] = "5";
       i.GapTexts[5] = "7";
     },
     {"Bitte Gleisabstände eingeben!"},
     std::nullopt,
     ZeroSettingsFrom(2),
     TFailureCase::Untouched},
    {"GapsCancelToZeroSpan",
     [](THeadspanInput& i) { i.GapTexts[1] = "-4,5"; },
     {"Bitte Gleisabstände eingeben!"},
     std::nullopt,
     ZeroSettingsFrom(4),
     TFailureCase::Untouched},
    {"OverflowWhileAddingTheHeights",
     [](THeadspanInput& i) {
       // Each value fits the extended range, which ends near 1,19E4932; the sum 2E4932 does not.
       i.ContactWireHeightText = "1E4932";
       i.WireDistanceText = "1E4932";
     },
     {},
     "Gleitkommaüberlauf",
     {},
     TFailureCase::Untouched},
    {"SumOverflowsBeforeAMalformedGapFurtherRight",
     [](THeadspanInput& i) {
       // Gaps are converted and added one by one from the left, so the sum fails at gap 2 before
       // the x in gap 3 is read. Gap 4 holds the first "0", hence settings from 5.
       i.GapTexts[0] = "1E4932";
       i.GapTexts[1] = "1E4932";
       i.GapTexts[2] = "x";
     },
     {},
     "Gleitkommaüberlauf",
     ZeroSettingsFrom(5),
     TFailureCase::Untouched},
    {"TinySpanOverflowsTheCoefficient",
     [](THeadspanInput& i) {
       // The sag is divided by (W/2)², here 2,5E-4941. That is still above zero in extended
       // precision, but 4,2 divided by it is far beyond the largest value.
       i.GapTexts[0] = "1E-2470";
       i.GapTexts[1] = "0";
     },
     {},
     "Gleitkommaüberlauf",
     ZeroSettingsFrom(3),
     TFailureCase::Untouched},
    {"SpanWhoseHalfSquareUnderflowsDividesByZero",
     [](THeadspanInput& i) {
       // (W/2)² would be 2,5E-4961, below the smallest extended value of about 3,6E-4951. It
       // becomes zero, so the division fails in another way than in the row above.
       i.GapTexts[0] = "1E-2480";
       i.GapTexts[1] = "0";
     },
     {},
     "Gleitkommadivision durch Null",
     ZeroSettingsFrom(3),
     TFailureCase::Untouched},
    {"FolderMissing",
     [](THeadspanInput& i) { i.FileNameText = i.FileNameText + ".d/missing/QTW.qvlobj"; },
     {},
     "Ungültiger Dateiname",
     ZeroSettingsFrom(4),
     TFailureCase::Untouched},
    // The Written rows keep the gaps 4,5 / 4,5 of their golden file where they can: the same
    // span and coefficient give the same leading pairs of the span wire (three lines a point
    // after the header's three).
    {"MalformedGapBehindAZeroIsNeverConverted",
     [](THeadspanInput& i) {
       // The x is overwritten with "0" before the gaps are converted, so two segments remain and
       // the golden file matches completely.
       i.GapTexts[2] = "0";
       i.GapTexts[3] = "x";
     },
     {},
     std::nullopt,
     ZeroSettingsFrom(4),
     TFailureCase::Written,
     2,
     "Gaps4,5_4,5.qvlobj"},
    {"ZeroValueThatIsNotTheTextZeroIsASegment",
     [](THeadspanInput& i) {
       // The row ends at the text "0", not at the value zero. "0,0" therefore counts as a segment
       // of no width: N = 3 while W stays 9.
       i.GapTexts[1] = "0,0";
       i.GapTexts[2] = "4,5";
     },
     {},
     std::nullopt,
     ZeroSettingsFrom(5),
     TFailureCase::Written,
     3,
     "Gaps4,5_4,5.qvlobj",
     3 + 2 * 2 * 3},  // pairs 0 and 1, at -4,5 and 0; pair 2 lies at 0 once more
    {"NegativeGapStillWrites",
     [](THeadspanInput& i) {
       // The sum is 4,5 + 4,5 - 4,5 + 4,5 = 9, and the pairs lie at -4,5, 0, 4,5, 0 and 4,5.
       i.GapTexts[2] = "-4,5";
       i.GapTexts[3] = "4,5";
     },
     {},
     std::nullopt,
     ZeroSettingsFrom(6),
     TFailureCase::Written,
     4,
     "Gaps4,5_4,5.qvlobj",
     3 + 3 * 2 * 3},  // pairs 0 to 2; pair 3 goes back to 0
    {"NegativeSagStillWrites",
     // The span wire hangs 4,2 above H = 7,75 at the masts instead of 4,2 below: 3,55 +- 0,1.
     // Nothing else depends on the sag's sign: the dropper in the middle runs from H to H.
     [](THeadspanInput& i) { i.SagText = "-4,2"; },
     {},
     std::nullopt,
     ZeroSettingsFrom(4),
     TFailureCase::Written,
     2,
     "Gaps4,5_4,5.qvlobj",
     0,
     {{" 1.20500000000000E+0001", " 3.65000000000000E+0000"},
      {" 1.18500000000000E+0001", " 3.45000000000000E+0000"}}},
    {"FullRowChangesNoGap",
     [](THeadspanInput& i) {
       // Fills gaps 3 to 21, so the row holds no text "0" and nothing is set. The 19 segments of
       // no width leave W at 9.
       for (int gap = 2; gap < GapCount; ++gap)
         i.GapTexts[gap] = "0,0";
     },
     {},
     std::nullopt,
     {},
     TFailureCase::Written,
     21,
     "Gaps4,5_4,5.qvlobj",
     3 + 3 * 2 * 3},  // pairs 0 to 2; the 19 pairs after them lie at 4,5 too
    {"NoFileYetStaysAbsentWhenACheckFails",
     [](THeadspanInput& i) { i.SagText = "0"; },
     {"Hier darf keine Null stehen!"},
     std::nullopt,
     {},
     TFailureCase::NotCreated},
};

INSTANTIATE_TEST_SUITE_P(WaysARunEnds, GenerateHeadspanFailureTest,
                         ::testing::ValuesIn(FailureCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

TEST_F(GenerateHeadspanTest, ArithmeticErrorAfterCreationKeepsEveryLineAppendedBefore) {
  // Gaps 10 / -50 put the right-hand positions beyond the masts: with this sag (a*x)*x
  // overflows at pair 1, after pair 0 is in the buffer.
  THeadspanInput input = InputWithGaps({"10", "-50"});
  // W = -40 gives a = 9E4931 / 400 = 2,25E4929. Pair 1 lies at 20 + 10 = 30, where a * 900 is
  // about 2E4933 and too large.
  input.SagText = "9E4931";
  EXPECT_THROW(Run(input), EOverflow);
  // The header, then pair 0 at x = -W/2 = 20, where (a*x)*x is the sag itself and swallows
  // the half-width and H.
  const std::string point =
      "<Point>\r\n"
      "<Props Normal=\"1;1;1\" Vekt=\" 2.00000000000000E+0001; 9.00000000000000E+4931;0\"/>\r\n"
      "</Point>\r\n";
  // Both points of the pair print alike. They are in the file although the run failed, so the
  // buffer is still written out when the file is closed.
  EXPECT_EQ(ReadBytes(target_), FirstLines(GoldenFile("SingleGap10.qvlobj"), 3) + point + point);
}

TEST_F(GenerateHeadspanTest, WriteFailureLeavesTheBlocksBeforeItAndClosesTheFile) {
  const std::string golden = GoldenFile("SingleGap10.qvlobj");
  // The output goes out in blocks of 128 bytes and writes count from 1: failing write 5 leaves 4 *
  // 128 = 512 bytes, failing write 1 leaves none.
  for (int failing : {1, 2, 5}) {
    SCOPED_TRACE("failing write " + std::to_string(failing));
    TMemoryFileApi api;
    api.FailingWrite = failing;
    THeadspanInput input = InputWithGaps({"10"});
    try {
      GenerateHeadspan(input, host_, api);
      FAIL() << "the write failure did not pass out";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.ErrorCode, 112);
      EXPECT_EQ(e.Message(), "E/A-Fehler 112");
    }
    EXPECT_EQ(api.CloseCalls, 1);
    EXPECT_EQ(api.Contents, golden.substr(0, (failing - 1) * 128));
  }
}

TEST_F(GenerateHeadspanTest, FailingCloseAfterAnotherErrorShowsTheFirstError) {
  TMemoryFileApi api;
  api.FailingWrite = 3;
  // The close fails with a code other than 112, so the check below can tell which of the two
  // errors passed out.
  api.CloseError = errorcode::AccessDenied;
  THeadspanInput input = InputWithGaps({"10"});
  try {
    GenerateHeadspan(input, host_, api);
    FAIL() << "no error passed out";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, 112);
  }
  EXPECT_EQ(api.CloseCalls, 1);
}

TEST_F(GenerateHeadspanTest, FailingCloseOfACompleteDocumentPassesOut) {
  TMemoryFileApi api;
  // With no earlier error to hide, the close error itself must reach the caller, even though the
  // contents are complete.
  api.CloseError = errorcode::DiskFull;
  THeadspanInput input = InputWithGaps({"10"});
  try {
    GenerateHeadspan(input, host_, api);
    FAIL() << "no error passed out";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, errorcode::DiskFull);
  }
  EXPECT_EQ(api.CloseCalls, 1);
  EXPECT_EQ(api.Contents, GoldenFile("SingleGap10.qvlobj"));
}

TEST_F(GenerateHeadspanTest, PreparationComputesHeightsSpanCoefficientAndLeftMast) {
  THeadspanInput input = InputWithGaps({"0,7", "0,1"});
  THeadspanRun run;
  // An assertion, because the values below are set only by a successful preparation.
  ASSERT_TRUE(PrepareHeadspanRun(input, host_, run));
  EXPECT_EQ(run.UpperWireHeight, Extended(7.75L));
  // The sum 0,7 + 0,1 must be carried in extended precision; in double precision the half span
  // would already differ around the seventeenth digit.
  EXPECT_EQ(testsupport::Digits22(run.Span / 2), "4.000000000000000000054e-01");
  EXPECT_EQ(run.X, -(run.Span / 2));
  EXPECT_EQ(run.FaceCounter, 0);
  // Preparation ends before the file is opened, so a failure up to here leaves an existing file
  // alone.
  EXPECT_FALSE(run.Output.IsOpen());
}

TEST_F(GenerateHeadspanTest, KeepsTheCallersRoundingMode) {
  ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
  THeadspanInput input = InputWithGaps({"10"});
  Run(input);
  // The mode is read first and then put back, so that the comparisons and later tests run with
  // rounding to nearest.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(mode, FE_UPWARD);
  // Equal bytes show that the caller's upward rounding does not enter the computed digits.
  EXPECT_EQ(ReadBytes(target_), GoldenFile("SingleGap10.qvlobj"));
}

}  // namespace
}  // namespace drahtolin
