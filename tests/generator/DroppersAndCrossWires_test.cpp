#include "generator/DroppersAndCrossWires.h"

#include <gtest/gtest.h>

#include "arith/CheckedArithmetic.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "generator/SpanWire.h"
#include "generator/WireConstants.h"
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

TEST_F(DroppersAndCrossWiresTest, DroppersHangAtTheSpanWiresOwnPositions) {
  // Tenths that do not add up exactly, so a position computed any other way would differ.
  VisitPoints({"0,7", "0,1", "0,3", "1,9"});
  ASSERT_EQ(points_.size(), 3u * 4u + 8u);
  const TCheckedReal a(run_.Coefficient);
  const TCheckedReal h(run_.UpperWireHeight);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("dropper " + std::to_string(k));
    const TCheckedReal x(spanWire_[2 * k].X);
    const TPoint* dropper = &points_[4 * (k - 1)];
    EXPECT_EQ(dropper[0].X, (x - HalfWidth).Value());
    EXPECT_EQ(dropper[1].X, (x + HalfWidth).Value());
    EXPECT_EQ(dropper[2].X, dropper[0].X);
    EXPECT_EQ(dropper[3].X, dropper[1].X);
    EXPECT_EQ(dropper[0].Y, (a * x * x + h).Value());
    EXPECT_EQ(dropper[1].Y, dropper[0].Y);
    EXPECT_EQ(dropper[2].Y, 7.75L);
    EXPECT_EQ(dropper[3].Y, 7.75L);
  }
}

TEST_F(DroppersAndCrossWiresTest, CrossWiresEndAtHalfTheSpanFromTheSpanItself) {
  VisitPoints({"0,7", "0,1"});
  ASSERT_EQ(points_.size(), 4u + 8u);
  const TPoint* wires = &points_[4];
  const Extended right = wires[2].X;
  EXPECT_EQ(Digits22(right), "4.000000000000000000054e-01");
  EXPECT_NE(right, spanWire_.back().X);
  const Extended c = run_.ContactWireHeight;
  const Extended h = run_.UpperWireHeight;
  const TPoint expected[] = {
      {true, -right, h - 0.1L}, {true, -right, h + 0.1L}, {true, right, h - 0.1L},
      {true, right, h + 0.1L},  {true, -right, c + 0.4L}, {true, -right, c + 0.2L},
      {true, right, c + 0.4L},  {true, right, c + 0.2L},
  };
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("cross wire point " + std::to_string(i));
    EXPECT_TRUE(wires[i].Indented);
    EXPECT_EQ(wires[i].X, expected[i].X);
    EXPECT_EQ(wires[i].Y, expected[i].Y);
  }
}

TEST_F(DroppersAndCrossWiresTest, TrackInTheMiddleGivesADropperOfHeightZero) {
  VisitPoints({"5", "5"});
  ASSERT_EQ(points_.size(), 12u);
  EXPECT_EQ(points_[0].Y, run_.UpperWireHeight);
  EXPECT_EQ(points_[2].Y, run_.UpperWireHeight);
}

TEST_F(DroppersAndCrossWiresTest, ZeroFirstGapPutsDropperOneAtTheLeftMast) {
  VisitPoints({"0,0", "5"});
  ASSERT_EQ(points_.size(), 12u);
  EXPECT_EQ(points_[0].X, (TCheckedReal(-2.5L) - HalfWidth).Value());
}

TEST_F(DroppersAndCrossWiresTest, SingleSegmentHasOnlyTheCrossWires) {
  VisitPoints({"10"});
  EXPECT_EQ(points_.size(), 8u);
  EXPECT_EQ(FaceLines(), (std::vector<std::string>{"4;5;7;6", "8;9;11;10"}));
  EXPECT_EQ(finalFaceCounter_, 4);
}

TEST_F(DroppersAndCrossWiresTest, ExampleFacesContinueTheSpanWiresCounter) {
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
  // The position is advanced after droppers 1 to 19 only: dropper 20 hangs at x_20.
  EXPECT_EQ(points_[76].X, (TCheckedReal(spanWire_[40].X) - HalfWidth).Value());
  const std::vector<std::string> faces = FaceLines();
  ASSERT_EQ(faces.size(), 22u);
  EXPECT_EQ(faces[19], "120;121;123;122");
  EXPECT_EQ(faces[20], "124;125;127;126");
  EXPECT_EQ(faces[21], "128;129;131;130");
  EXPECT_EQ(finalFaceCounter_, 3 * 21 + 1);
}

}  // namespace
}  // namespace drahtolin
