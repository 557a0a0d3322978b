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
  void SetUp() override { SetDecimalSeparator(','); }

  // Runs with the file in the temp folder unless the input names another.
  void Run(THeadspanInput& input) {
    if (input.FileNameText == "QTW.qvlobj") {
      input.FileNameText = target_;
    }
    GenerateHeadspan(input, host_);
  }

  TTempDir dir_;
  std::string target_ = dir_.File("QTW.qvlobj");
  TRecordingHost host_;
};

TEST_F(GenerateHeadspanTest, DefaultsWithOneGapOfTenGiveTheFortyNineLineFile) {
  THeadspanInput input = InputWithGaps({"10"});
  Run(input);
  EXPECT_TRUE(host_.Notices.empty());
  EXPECT_EQ(host_.GapSettings, ZeroSettingsFrom(3));
  EXPECT_EQ(ReadBytes(target_), GoldenFile("SingleGap10.qvlobj"));
}

TEST_F(GenerateHeadspanTest, GapsFiveTenFiveGiveTheFileWithTwoDroppers) {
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
  int FirstIndentedPoint = -1;
  int Lines = 0;
  std::vector<std::string> Faces;
};

TFileShape ShapeOf(const std::string& bytes) {
  TFileShape shape;
  const std::vector<std::string> lines = SplitLines(bytes);
  shape.Lines = static_cast<int>(lines.size());
  for (const std::string& line : lines) {
    if (line == "<Point>") {
      ++shape.PlainPoints;
    } else if (line == " <Point>") {
      if (shape.FirstIndentedPoint < 0) {
        shape.FirstIndentedPoint = shape.PlainPoints + shape.IndentedPoints;
      }
      ++shape.IndentedPoints;
    }
  }
  shape.Faces = testsupport::FacePointLists(bytes);
  return shape;
}

std::string Face(int base) {
  return std::to_string(base) + ";" + std::to_string(base + 1) + ";" + std::to_string(base + 3) +
         ";" + std::to_string(base + 2);
}

TEST_F(GenerateHeadspanTest, CountsFormsAndFaceIndicesFollowTheSegmentCount) {
  struct TCountCase {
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
    THeadspanInput input = InputWithGaps(std::vector<std::string>(c.N, "1,5"));
    Run(input);
    const TFileShape shape = ShapeOf(ReadBytes(target_));
    EXPECT_EQ(shape.PlainPoints, c.Plain);
    EXPECT_EQ(shape.IndentedPoints, c.Indented);
    EXPECT_EQ(shape.FirstIndentedPoint, c.FirstIndented);
    EXPECT_EQ(shape.Lines, c.Lines);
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
  EXPECT_EQ(largest.Faces[20], "40;41;43;42");
  EXPECT_EQ(largest.Faces[41], "124;125;127;126");
  EXPECT_EQ(largest.Faces.back(), "128;129;131;130");
}

// One way a run can end: a check that stops it, an error that passes out, or a file written
// from unusual texts; with what the host saw and what became of the file.
struct TFailureCase {
  const char* Name;
  std::function<void(THeadspanInput&)> Edit;
  std::vector<std::string> Notices;
  std::optional<std::string> Error;  // the message of the error that passes out
  std::vector<std::pair<int, std::string>> GapSettings;
  enum TFile { Untouched, Written, NotCreated } File;
  int SegmentsWritten = 0;  // for Written: the N of the file
};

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
  if (c.File == TFailureCase::NotCreated) {
    std::filesystem::remove(target_);
  }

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
      const TFileShape shape = ShapeOf(ReadBytes(target_));
      EXPECT_EQ(shape.Lines, 24 * c.SegmentsWritten + 25);
      break;
    }
  }
}

std::string NotANumber(const std::string& text) {
  return "'" + text + "' ist kein gültiger Gleitkommawert";
}

const TFailureCase FailureCases[] = {
    {"ContactWireHeightNotANumber",
     [](THeadspanInput& i) { i.ContactWireHeightText = "5.35"; },
     {},
     NotANumber("5.35"),
     {},
     TFailureCase::Untouched},
    {"EmptyContactWireHeightBeforeEmptyFileName",
     [](THeadspanInput& i) {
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
       i.ContactWireHeightText = "1E4932";
       i.WireDistanceText = "1E4932";
     },
     {},
     "Gleitkommaüberlauf",
     {},
     TFailureCase::Untouched},
    {"SumOverflowsBeforeAMalformedGapFurtherRight",
     [](THeadspanInput& i) {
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
       i.GapTexts[0] = "1E-2470";
       i.GapTexts[1] = "0";
     },
     {},
     "Gleitkommaüberlauf",
     ZeroSettingsFrom(3),
     TFailureCase::Untouched},
    {"SpanWhoseHalfSquareUnderflowsDividesByZero",
     [](THeadspanInput& i) {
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
    {"MalformedGapBehindAZeroIsNeverConverted",
     [](THeadspanInput& i) {
       i.GapTexts[1] = "0";
       i.GapTexts[2] = "x";
     },
     {},
     std::nullopt,
     ZeroSettingsFrom(3),
     TFailureCase::Written,
     1},
    {"ZeroValueThatIsNotTheTextZeroIsASegment",
     [](THeadspanInput& i) {
       i.GapTexts[1] = "0,0";
       i.GapTexts[2] = "3";
     },
     {},
     std::nullopt,
     ZeroSettingsFrom(5),
     TFailureCase::Written,
     3},
    {"NegativeSagAndGapStillWrite",
     [](THeadspanInput& i) {
       i.SagText = "-4,2";
       i.GapTexts[1] = "-1";
     },
     {},
     std::nullopt,
     ZeroSettingsFrom(4),
     TFailureCase::Written,
     2},
    {"FullRowChangesNoGap",
     [](THeadspanInput& i) {
       for (std::string& gap : i.GapTexts)
         gap = "1";
     },
     {},
     std::nullopt,
     {},
     TFailureCase::Written,
     21},
    {"NoFileYetStaysAbsentWhenACheckFails",
     [](THeadspanInput& i) { i.SagText = "0"; },
     {"Hier darf keine Null stehen!"},
     std::nullopt,
     {},
     TFailureCase::NotCreated},
};

INSTANTIATE_TEST_SUITE_P(WaysARunEnds, GenerateHeadspanFailureTest,
                         ::testing::ValuesIn(FailureCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GenerateHeadspanTest, ArithmeticErrorAfterCreationKeepsEveryLineAppendedBefore) {
  // Gaps 10 / -50 put the right-hand positions beyond the masts: with this sag (a*x)*x
  // overflows at pair 1, after pair 0 is in the buffer.
  THeadspanInput input = InputWithGaps({"10", "-50"});
  input.SagText = "9E4931";
  EXPECT_THROW(Run(input), EOverflow);
  const std::vector<std::string> lines = SplitLines(ReadBytes(target_));
  ASSERT_EQ(lines.size(), 3u + 6u);
  EXPECT_EQ(lines[3], "<Point>");
  EXPECT_EQ(lines.back(), "</Point>");
}

TEST_F(GenerateHeadspanTest, WriteFailureLeavesTheBlocksBeforeItAndClosesTheFile) {
  const std::string golden = GoldenFile("SingleGap10.qvlobj");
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
  ASSERT_TRUE(PrepareHeadspanRun(input, host_, run));
  EXPECT_EQ(run.UpperWireHeight, Extended(7.75L));
  EXPECT_EQ(testsupport::Digits22(run.Span / 2), "4.000000000000000000054e-01");
  EXPECT_EQ(run.X, -(run.Span / 2));
  EXPECT_EQ(run.FaceCounter, 0);
  EXPECT_FALSE(run.Output.IsOpen());
}

TEST_F(GenerateHeadspanTest, KeepsTheCallersRoundingMode) {
  ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
  THeadspanInput input = InputWithGaps({"10"});
  Run(input);
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(mode, FE_UPWARD);
  EXPECT_EQ(ReadBytes(target_), GoldenFile("SingleGap10.qvlobj"));
}

}  // namespace
}  // namespace drahtolin
