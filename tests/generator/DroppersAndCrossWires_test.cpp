#include "generator/DroppersAndCrossWires.h"

#include <gtest/gtest.h>

#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "generator/SpanWire.h"
#include "tests/generator/HeadspanTestSupport.h"

namespace drahtolin {
namespace {

using testsupport::Digits22;
using testsupport::FacePointLists;
using testsupport::InputWithGaps;
using testsupport::PointRecorder;
using testsupport::TMemoryFileApi;
using testsupport::TPoint;
using testsupport::TRecordingHost;

class DroppersAndCrossWiresTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(','); }

  // Runs the points of a whole run for the gaps; keeps the span wire's and the rest apart.
  void VisitPoints(const std::vector<std::string>& gaps) {
    input_ = InputWithGaps(gaps);
    ASSERT_TRUE(PrepareHeadspanRun(input_, host_, run_));
    VisitSpanWirePoints(run_, input_, PointRecorder(spanWire_));
    VisitDropperAndCrossWirePoints(run_, input_, PointRecorder(points_));
  }

  // The faces WriteDropperAndCrossWireFaces writes, with FaceCounter as the span wire left it.
  std::vector<std::string> FaceLines() {
    TMemoryFileApi api;
    THeadspanRun faces(api);
    faces.FaceCounter = run_.FaceCounter;
    faces.Output.Open("faces");
    WriteDropperAndCrossWireFaces(faces, input_);
    faces.Output.Close();
    finalFaceCounter_ = faces.FaceCounter;
    return FacePointLists(api.Contents);
  }

  THeadspanInput input_;
  THeadspanRun run_;
  TRecordingHost host_;
  std::vector<TPoint> spanWire_;
  std::vector<TPoint> points_;
  std::int32_t finalFaceCounter_ = 0;
};

// The expected values are exact: each operation of the run done in rational arithmetic and
// rounded to a 64-bit significand, ties to even, then written to 22 significant digits. The
// gaps are chosen so that each dropper's top, computed as a * (x * x) + H instead of
// (a * x) * x + H, and dropper 2's position, summed as L + (g1 + g2), differ in their digits.
TEST_F(DroppersAndCrossWiresTest, DroppersHangAtTheSpanWiresOwnPositions) {
  VisitPoints({"0,7", "4,5", "0,3", "0,1"});
  ASSERT_EQ(points_.size(), 3u * 4u + 8u);
  struct TDropper {
    const char* X;
    const char* Left;
    const char* Right;
    const char* Top;
  };
  const TDropper expected[] = {
      {"-2.099999999999999999913e+00", "-2.199999999999999999827e+00",
       "-1.999999999999999999892e+00", "1.011250000000000000017e+01"},
      {"2.400000000000000000087e+00", "2.300000000000000000173e+00", "2.500000000000000000000e+00",
       "1.083571428571428571508e+01"},
      {"2.700000000000000000043e+00", "2.600000000000000000130e+00", "2.799999999999999999957e+00",
       "1.165535714285714285685e+01"},
  };
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("dropper " + std::to_string(k));
    const TDropper& e = expected[k - 1];
    EXPECT_EQ(Digits22(spanWire_[2 * k].X), e.X);
    const TPoint* dropper = &points_[4 * (k - 1)];
    EXPECT_EQ(Digits22(dropper[0].X), e.Left);
    EXPECT_EQ(Digits22(dropper[1].X), e.Right);
    EXPECT_EQ(dropper[2].X, dropper[0].X);
    EXPECT_EQ(dropper[3].X, dropper[1].X);
    EXPECT_EQ(Digits22(dropper[0].Y), e.Top);
    EXPECT_EQ(dropper[1].Y, dropper[0].Y);
    EXPECT_EQ(dropper[2].Y, Extended(7.75L));
    EXPECT_EQ(dropper[3].Y, Extended(7.75L));
  }
}

TEST_F(DroppersAndCrossWiresTest, CrossWiresEndAtHalfTheSpanFromTheSpanItself) {
  VisitPoints({"0,7", "0,1"});
  ASSERT_EQ(points_.size(), 4u + 8u);
  const TPoint* wires = &points_[4];
  // The span wire ends at the running sum of the gaps, the cross wires at W / 2.
  EXPECT_EQ(Digits22(spanWire_.back().X), "3.999999999999999999783e-01");
  const char* right = "4.000000000000000000054e-01";
  const char* left = "-4.000000000000000000054e-01";
  const struct {
    const char* X;
    const char* Y;
  } expected[] = {
      {left, "7.650000000000000000087e+00"},  {left, "7.849999999999999999913e+00"},
      {right, "7.650000000000000000087e+00"}, {right, "7.849999999999999999913e+00"},
      {left, "5.750000000000000000000e+00"},  {left, "5.549999999999999999740e+00"},
      {right, "5.750000000000000000000e+00"}, {right, "5.549999999999999999740e+00"},
  };
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("cross wire point " + std::to_string(i));
    EXPECT_TRUE(wires[i].Indented);
    EXPECT_EQ(Digits22(wires[i].X), expected[i].X);
    EXPECT_EQ(Digits22(wires[i].Y), expected[i].Y);
  }
}

TEST_F(DroppersAndCrossWiresTest, TrackInTheMiddleGivesADropperOfHeightZero) {
  VisitPoints({"5", "5"});
  ASSERT_EQ(points_.size(), 12u);
  EXPECT_EQ(points_[0].Y, Extended(7.75L));
  EXPECT_EQ(points_[2].Y, Extended(7.75L));
}

TEST_F(DroppersAndCrossWiresTest, ZeroFirstGapPutsDropperOneAtTheLeftMast) {
  VisitPoints({"0,0", "5"});
  ASSERT_EQ(points_.size(), 12u);
  EXPECT_EQ(Digits22(points_[0].X), "-2.599999999999999999913e+00");
}

TEST_F(DroppersAndCrossWiresTest, SingleSegmentHasOnlyTheCrossWires) {
  VisitPoints({"10"});
  EXPECT_EQ(points_.size(), 8u);
  EXPECT_EQ(FaceLines(), (std::vector<std::string>{"4;5;7;6", "8;9;11;10"}));
  EXPECT_EQ(finalFaceCounter_, 4);
}

TEST_F(DroppersAndCrossWiresTest, GapsFiveTenFiveFacesContinueTheSpanWiresCounter) {
  VisitPoints({"5", "10", "5"});
  EXPECT_EQ(run_.FaceCounter, 2);
  EXPECT_EQ(FaceLines(),
            (std::vector<std::string>{"8;9;11;10", "12;13;15;14", "16;17;19;18", "20;21;23;22"}));
  EXPECT_EQ(finalFaceCounter_, 10);
}

TEST_F(DroppersAndCrossWiresTest, FullRowIndentsFromDropperEightOn) {
  VisitPoints(std::vector<std::string>(GapCount, "1"));
  ASSERT_EQ(points_.size(), 20u * 4u + 8u);
  for (int k = 1; k <= 20; ++k) {
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_EQ(points_[4 * (k - 1) + corner].Indented, k >= 8) << "dropper " << k;
    }
  }
  // The position is advanced after droppers 1 to 19 only: dropper 20 hangs at x_20 = 9.5.
  EXPECT_EQ(Digits22(points_[76].X), "9.399999999999999999653e+00");
  const std::vector<std::string> faces = FaceLines();
  ASSERT_EQ(faces.size(), 22u);
  EXPECT_EQ(faces[19], "120;121;123;122");
  EXPECT_EQ(faces[20], "124;125;127;126");
  EXPECT_EQ(faces[21], "128;129;131;130");
  EXPECT_EQ(finalFaceCounter_, 3 * 21 + 1);
}

}  // namespace
}  // namespace drahtolin
