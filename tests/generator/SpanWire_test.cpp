/*
 * Checks the span wire's points and faces down to the last bits of extended precision. Gap texts
 * are turned into a prepared run, a visitor walks it from mast to mast, and the tests compare the
 * recorded points and the values left in the run. Faces are written separately, through a fresh
 * run into memory, but from the input stored by the point pass, so the points must be collected
 * first.
 */
#include "generator/SpanWire.h"

#include <gtest/gtest.h>

#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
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

class SpanWireTest : public ::testing::Test {
 protected:
  // The gap texts below are written with a comma, and the separator is state outside the fixture.
  void SetUp() override { SetDecimalSeparator(','); }

  // Prepares a run for the gaps and collects the span wire's points.
  std::vector<TPoint> SpanWirePoints(const std::vector<std::string>& gaps) {
    input_ = InputWithGaps(gaps);
    // EXPECT rather than ASSERT, since ASSERT macros do not compile in a function that returns a
    // value.
    EXPECT_TRUE(PrepareHeadspanRun(input_, host_, run_));
    std::vector<TPoint> points;
    VisitSpanWirePoints(run_, input_, PointRecorder(points));
    return points;
  }

  std::vector<std::string> SpanWireFaceLines() {
    TMemoryFileApi api;
    THeadspanRun faces(api);
    faces.Output.Open("faces");
    WriteSpanWireFaces(faces, input_);
    faces.Output.Close();
    return FacePointLists(api.Contents);
  }

  THeadspanInput input_;
  THeadspanRun run_;
  TRecordingHost host_;
};

TEST(WireConstantsTest, AreTheExtendedValuesNearestToTheirDecimals) {
  EXPECT_EQ(HalfWidth.Value(), Extended(0.1L));
  EXPECT_EQ(LowerWireBottomAboveContact.Value(), Extended(0.2L));
  EXPECT_EQ(LowerWireTopAboveContact.Value(), Extended(0.4L));
  // Passing through double loses bits that the wider type keeps.
  EXPECT_NE(HalfWidth.Value(), static_cast<Extended>(0.1));
}

TEST_F(SpanWireTest, TwoGapsOfFourAndAHalfToTheLastBit) {
  const std::vector<TPoint> points = SpanWirePoints({"4,5", "4,5"});
  EXPECT_EQ(Digits22(run_.Sag), "4.199999999999999999827e+00");
  EXPECT_EQ(Digits22(run_.ContactWireHeight), "5.349999999999999999913e+00");
  // 7.75 and 9 are exact in binary and compare with literals; 4.2 and 5.35 are not, so their
  // digits are compared.
  EXPECT_EQ(run_.UpperWireHeight, Extended(7.75L));
  EXPECT_EQ(run_.Span, Extended(9.0L));
  EXPECT_EQ(Digits22(run_.Coefficient), "2.074074074074074073947e-01");

  ASSERT_EQ(points.size(), 6u);
  const Extended xs[] = {-4.5L, -4.5L, 0.0L, 0.0L, 4.5L, 4.5L};
  // Upper edge, then lower, 0.1 either side of the wire: 7.75 in the middle, 7.75 + 4.2 at the
  // masts. The masts differ in the last digits because rounding depends on the order of addition.
  const char* ys[] = {"1.204999999999999999931e+01", "1.185000000000000000035e+01",
                      "7.849999999999999999913e+00", "7.650000000000000000087e+00",
                      "1.205000000000000000017e+01", "1.184999999999999999948e+01"};
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_FALSE(points[i].Indented);
    EXPECT_EQ(points[i].X, xs[i]);
    EXPECT_EQ(Digits22(points[i].Y), ys[i]);
  }
  // The counter ends on the last face's index: 2 gaps give 3 pairs and 2 faces. Face k joins
  // points 2k, 2k+1, 2k+3, 2k+2.
  EXPECT_EQ(run_.FaceCounter, 1);
  EXPECT_EQ(run_.X, Extended(4.5L));
  EXPECT_EQ(SpanWireFaceLines(), (std::vector<std::string>{"0;1;3;2", "2;3;5;4"}));
}

TEST_F(SpanWireTest, SingleGapUsesTheHalfWidthFirstOrderAtBothMasts) {
  const std::vector<TPoint> points = SpanWirePoints({"9"});
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0].X, Extended(-4.5L));
  EXPECT_EQ(points[2].X, Extended(4.5L));
  for (int pair = 0; pair < 2; ++pair) {
    EXPECT_EQ(Digits22(points[2 * pair].Y), "1.204999999999999999931e+01");
    EXPECT_EQ(Digits22(points[2 * pair + 1].Y), "1.185000000000000000035e+01");
  }
  EXPECT_EQ(run_.FaceCounter, 0);
  EXPECT_EQ(SpanWireFaceLines(), (std::vector<std::string>{"0;1;3;2"}));
}

// Adding 0.7 and 0.1 to the left mast's -0.4 accumulates rounding that halving the span does not.
TEST_F(SpanWireTest, RightMastIsTheRunningSumNotHalfTheSpan) {
  const std::vector<TPoint> points = SpanWirePoints({"0,7", "0,1"});
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(Digits22(points[4].X), "3.999999999999999999783e-01");
  EXPECT_EQ(Digits22(run_.Span / 2), "4.000000000000000000054e-01");
}

TEST_F(SpanWireTest, ZeroLengthSegmentRepeatsThePositionAndKeepsItsFace) {
  const std::vector<TPoint> points = SpanWirePoints({"4,5", "0,0", "4,5"});
  ASSERT_EQ(points.size(), 8u);
  EXPECT_EQ(points[2].X, Extended(0.0L));
  EXPECT_EQ(points[4].X, Extended(0.0L));
  EXPECT_EQ(run_.FaceCounter, 2);
  EXPECT_EQ(SpanWireFaceLines(), (std::vector<std::string>{"0;1;3;2", "2;3;5;4", "4;5;7;6"}));
}

// 21 gaps of 2 span 42, so the wire ends at 21.
TEST_F(SpanWireTest, FullRowGivesTwentyTwoPairs) {
  const std::vector<TPoint> points = SpanWirePoints(std::vector<std::string>(GapCount, "2"));
  EXPECT_EQ(points.size(), 44u);
  EXPECT_EQ(run_.FaceCounter, 20);
  EXPECT_EQ(points.back().X, Extended(21.0L));
  const std::vector<std::string> faces = SpanWireFaceLines();
  ASSERT_EQ(faces.size(), 21u);
  EXPECT_EQ(faces.back(), "40;41;43;42");
}

}  // namespace
}  // namespace drahtolin
