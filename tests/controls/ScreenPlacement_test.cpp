// A window kept on the screen: left where it fits, moved in the least where it does not, made
// smaller only where the screen is smaller.
#include "controls/ScreenPlacement.h"

#include <gtest/gtest.h>

namespace drahtolin {
namespace {

struct TPlacementCase {
  const char* What;
  TBounds Window;
  TBounds Area;
  TBounds Placed;
};

class ScreenPlacementTest : public ::testing::TestWithParam<TPlacementCase> {};

// The window's density: the screen's where the window fits; the largest that fits where it
// does not, with both sides inside the area; never below 96.
TEST(FittingDensityTest, LargestThatFitsDownToTheDesign) {
  const struct {
    const char* What;
    TSize Area;
    int Density;
    int Fitting;
  } cases[] = {
      {"fits at 96", {1920, 1040}, 96, 96},
      {"fits at 192", {3840, 2120}, 192, 192},
      // 1366 x 768 with a 40 px panel at scale 1.5: 942 * 139 / 96 = 1363.9, 495 * 139 / 96 =
      // 716.7; at 140 the height, 721.9, would still fit, the width, 1373.8, not.
      {"1366 x 728 at 144", {1366, 728}, 144, 139},
      {"1366 x 728 at 192", {1366, 728}, 192, 139},
      // Here the height decides: 495 * 141 / 96 = 727.0, 495 * 142 / 96 = 732.2.
      {"1600 x 728 at 192", {1600, 728}, 192, 141},
      // 1280 x 984 at 2: 942 * 130 / 96 = 1275.6, 942 * 131 / 96 = 1285.4.
      {"1280 x 984 at 192", {1280, 984}, 192, 130},
      // Smaller than the design: 96, and the window scrolls.
      {"800 x 560 at 144", {800, 560}, 144, 96},
      // A screen of less than 96 dpi keeps its own.
      {"72 dpi", {640, 400}, 72, 72},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FittingDensity(TSize{942, 495}, c.Area, c.Density), c.Fitting) << c.What;
  }
}

TEST_P(ScreenPlacementTest, KeepsTheWholeWindowInTheArea) {
  const TPlacementCase& c = GetParam();
  EXPECT_EQ(KeepOnScreen(c.Window, c.Area), c.Placed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenPlacementTest,
    ::testing::Values(
        // As designed on a 1920 x 1080 screen with a task bar of 40 px.
        TPlacementCase{"Fits", {40, 153, 942, 495}, {0, 0, 1920, 1040}, {40, 153, 942, 495}},
        // Touching the area's edges is inside.
        TPlacementCase{"FitsExactly", {18, 45, 942, 495}, {0, 0, 960, 540}, {18, 45, 942, 495}},
        // Scale factor 2 on 1920 x 1080: 960 x 540 device-independent pixels.
        TPlacementCase{"ScaleTwo", {40, 153, 942, 495}, {0, 0, 960, 540}, {18, 45, 942, 495}},
        // Only down: it keeps its left.
        TPlacementCase{"OnlyDown", {40, 153, 942, 495}, {0, 0, 1024, 600}, {40, 105, 942, 495}},
        // A panel at the top and left: the area does not start at 0.
        TPlacementCase{"AreaOffset", {10, 5, 942, 495}, {48, 32, 1872, 1048}, {48, 32, 942, 495}},
        // A screen smaller than the window: the size shrinks to the area, no further.
        TPlacementCase{"SmallScreen", {40, 153, 942, 495}, {0, 0, 800, 600}, {0, 105, 800, 495}},
        TPlacementCase{"TinyScreen", {40, 153, 942, 495}, {0, 20, 640, 460}, {0, 20, 640, 460}},
        // A second monitor left of the first.
        TPlacementCase{
            "LeftMonitor", {-1000, 153, 942, 495}, {-1280, 0, 1280, 1024}, {-1000, 153, 942, 495}},
        // No area known: left as it is.
        TPlacementCase{"NoArea", {40, 153, 942, 495}, {0, 0, 0, 0}, {40, 153, 942, 495}}),
    [](const auto& testInfo) { return std::string(testInfo.param.What); });

}  // namespace
}  // namespace drahtolin
