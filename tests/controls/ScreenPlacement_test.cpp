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
