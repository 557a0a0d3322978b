/*
 * Checks that the outline used for drawing agrees with the object file written from the same
 * texts. One test builds both, then compares points as formatted text and faces corner by corner,
 * looking up the file's point indices. The others cover inputs for which no outline can be made,
 * where the message must match that of a run and the texts must stay as they were, and an empty
 * file name, which does not stop the outline.
 */
#include "generator/HeadspanOutline.h"

#include <gtest/gtest.h>

#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "objectfile/RealText.h"
#include "tests/generator/HeadspanTestSupport.h"

namespace drahtolin {
namespace {

using testsupport::InputWithGaps;
using testsupport::SplitLines;
using testsupport::TMemoryFileApi;
using testsupport::TRecordingHost;

// The Vekt values of the file's point records, in file order.
std::vector<std::string> FilePoints(const std::string& bytes) {
  const std::string prefix = "<Props Normal=\"1;1;1\" Vekt=\"";
  std::vector<std::string> points;
  for (const std::string& line : SplitLines(bytes)) {
    const std::string::size_type at = line.find(prefix);
    if (at != std::string::npos) {
      // Two numbers of 23 characters and the semicolon between them make 47. The third coordinate
      // behind them is left out, since the outline has only X and Y.
      points.push_back(line.substr(at + prefix.size(), 47));
    }
  }
  return points;
}

// Uses the same text form as the file, so that a comparison covers each digit written.
std::string PointText(const THeadspanOutline::TPoint& point) {
  return std::string(FormatReal(point.X).View()) + ";" + std::string(FormatReal(point.Y).View());
}

class HeadspanOutlineTest : public ::testing::TestWithParam<std::vector<std::string>> {
 protected:
  void SetUp() override { SetDecimalSeparator(','); }
};

// The drawing must show what the file holds: the same points to the last digit, and faces
// whose corners are the points the file's faces name.
TEST_P(HeadspanOutlineTest, ShowsThePointsAndFacesOfTheFile) {
  THeadspanInput input = InputWithGaps(GetParam());
  THeadspanOutline outline;
  std::string message;
  // The outline comes first because it leaves the texts alone, while the run sets gaps to "0" in
  // the same input.
  ASSERT_TRUE(OutlineHeadspan(input, outline, message)) << message;

  TMemoryFileApi api;
  TRecordingHost host;
  GenerateHeadspan(input, host, api);
  const std::vector<std::string> filePoints = FilePoints(api.Contents);
  // The sizes must agree before the loop, which indexes both lists.
  ASSERT_EQ(outline.Points.size(), filePoints.size());
  for (std::size_t i = 0; i < filePoints.size(); ++i) {
    EXPECT_EQ(PointText(outline.Points[i]), filePoints[i]) << "point " << i;
  }

  // The file has one list of faces, the outline three. They are joined in file order, span wire,
  // droppers, cross wires, so that equal positions mean the same face.
  std::vector<THeadspanOutline::TFace> faces = outline.SpanWireFaces;
  faces.insert(faces.end(), outline.DropperFaces.begin(), outline.DropperFaces.end());
  faces.insert(faces.end(), outline.CrossWireFaces.begin(), outline.CrossWireFaces.end());
  const std::vector<std::string> fileFaces = testsupport::FacePointLists(api.Contents);
  ASSERT_EQ(faces.size(), fileFaces.size());
  for (std::size_t f = 0; f < faces.size(); ++f) {
    std::stringstream indices(fileFaces[f]);
    std::string index;
    for (int corner = 0; std::getline(indices, index, ';'); ++corner) {
      // An outline face holds its corner points themselves, while the file names them by index
      // from zero.
      EXPECT_EQ(PointText(faces[f][corner]), filePoints[std::stoul(index)])
          << "face " << f << " corner " << corner;
    }
  }
  EXPECT_EQ(outline.SegmentCount, static_cast<int>(outline.SpanWireFaces.size()));
}

// The rows cover no dropper, two droppers, nine segments, where indented droppers begin and one
// segment has no width, and the full row of 21.
INSTANTIATE_TEST_SUITE_P(
    GapRows, HeadspanOutlineTest,
    ::testing::Values(std::vector<std::string>{"10"}, std::vector<std::string>{"5", "10", "5"},
                      std::vector<std::string>{"0,7", "0,1", "4,5", "0,0", "3", "3", "3", "3", "3"},
                      std::vector<std::string>(21, "4,35")));

TEST(HeadspanOutlineFailureTest, GivesTheRunsMessageAndLeavesTheTextsAlone) {
  SetDecimalSeparator(',');
  const struct {
    std::vector<std::string> gaps;
    std::string sag;
    std::string message;
  } cases[] = {
      {{"4,5", "x"}, "4,2", "'x' ist kein gültiger Gleitkommawert"},
      {{"0", "5"}, "4,2", "Bitte Gleisabstände eingeben!"},
      {{"4,5", ""}, "4,2", "Bitte Eingabe machen!"},
      {{"4,5"}, "0", "Hier darf keine Null stehen!"},
      {{"1E-2470"}, "4,2", "Gleitkommaüberlauf"},
  };
  for (const auto& c : cases) {
    THeadspanInput input = InputWithGaps(c.gaps);
    input.SagText = c.sag;
    const THeadspanInput before = input;
    THeadspanOutline outline;
    std::string message;
    // A run would show some of these messages as notices and throw the others; here both kinds
    // arrive as a false result with the text in message.
    EXPECT_FALSE(OutlineHeadspan(input, outline, message));
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(outline.Points.empty());
    // In the row "0", "5" a run would set gap 2 to "0". The outline must not, so the texts are
    // compared with a copy taken before.
    EXPECT_EQ(input.GapTexts, before.GapTexts) << "the window's texts must stay";
  }
}

TEST(HeadspanOutlineFailureTest, AnEmptyFileNameStillShowsTheGeometry) {
  SetDecimalSeparator(',');
  THeadspanInput input = InputWithGaps({"10"});
  input.FileNameText.clear();
  THeadspanOutline outline;
  std::string message;
  EXPECT_TRUE(OutlineHeadspan(input, outline, message)) << message;
  // One segment has no dropper: 4 span wire points and 8 cross wire points.
  EXPECT_EQ(outline.Points.size(), 12u);
}

}  // namespace
}  // namespace drahtolin
