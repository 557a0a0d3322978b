#include "paint/NearestWhole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace drahtolin {
namespace {

// Halves away from zero, the doubles next to the halves (where adding 0.5 would round up
// already), and the largest magnitudes. Expected values typed, not taken from a C library:
// MinGW-w64's llround gives 1 for the double just below 0.5.
TEST(NearestWholeTest, RoundsHalvesAwayFromZero) {
  const struct {
    double Value;
    std::int64_t Nearest;
  } cases[] = {
      {0.0, 0},
      {-0.0, 0},
      {0.5, 1},
      {-0.5, -1},
      {std::nextafter(0.5, 0.0), 0},
      {std::nextafter(-0.5, 0.0), 0},
      {1.5, 2},
      {2.5, 3},
      {-2.5, -3},
      {std::nextafter(2.5, 0.0), 2},
      {std::nextafter(2.5, 3.0), 3},
      {1316.4999999999998, 1316},
      {36.25, 36},
      {4503599627370495.5, 4503599627370496},  // 2^52 - 0.5
      {4503599627370497.0, 4503599627370497},  // 2^52 + 1
      {-9007199254740994.0, -9007199254740994},
      {4611686018427387904.0, 4611686018427387904},  // 2^62
      {std::nextafter(9223372036854775808.0, 0.0), 9223372036854774784},
      {-9223372036854775808.0, INT64_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestWhole(c.Value), c.Nearest) << std::hexfloat << c.Value;
  }
}

}  // namespace
}  // namespace drahtolin
