#include "frontend/NearestWhole.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drahtolin {
namespace {

// The C library's llround is the reference: halves away from zero, the doubles next to the
// halves, where the last bit is the half or the one, and the largest magnitudes.
TEST(NearestWholeTest, RoundsAsTheCLibraryDoes) {
  const double values[] = {0.0,
                           -0.0,
                           0.5,
                           -0.5,
                           std::nextafter(0.5, 0.0),
                           std::nextafter(-0.5, 0.0),
                           1.5,
                           2.5,
                           -2.5,
                           std::nextafter(2.5, 0.0),
                           std::nextafter(2.5, 3.0),
                           1316.4999999999998,
                           36.25,
                           4503599627370495.5,  // 2^52 - 0.5
                           4503599627370497.0,  // 2^52 + 1
                           -9007199254740993.0,
                           4611686018427387904.0,  // 2^62
                           std::nextafter(9223372036854775808.0, 0.0),
                           -9223372036854775808.0};
  for (const double value : values) {
    EXPECT_EQ(NearestWhole(value), std::llround(value)) << std::hexfloat << value;
  }
}

}  // namespace
}  // namespace drahtolin
