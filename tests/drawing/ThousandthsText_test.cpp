#include "drawing/ThousandthsText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace drahtolin {
namespace {

// The standard library's fixed form with three decimals is the reference.
std::string Reference(double value) {
  char text[400];
  const std::to_chars_result result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  return std::string(text, result.ptr);
}

TEST(ThousandthsTextTest, EdgesAsTheStandardLibraryWritesThem) {
  const double values[] = {0.0,
                           -0.0,
                           0.0625,  // a tie, to the even 0.062
                           0.1875,  // a tie, to the even 0.188
                           -0.0625,
                           0.0005,  // just above the half in binary
                           0.0004999999999999999,
                           0.0015,
                           2.5e-4,
                           -2.5e-4,
                           0.9995,
                           999.9995,
                           1316.4999999999998,
                           4503599627370495.5,
                           9007199254740993.0,
                           9223372036854775808.0,
                           1e22,
                           -1.7976931348623157e308,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(),
                           -std::numeric_limits<double>::min()};
  for (const double value : values) {
    EXPECT_EQ(ThousandthsText(value), Reference(value)) << std::hexfloat << value;
  }
}

// Random bit patterns of every finite magnitude, and many near the drawing's own sizes, where
// the thousandths matter.
TEST(ThousandthsTextTest, RandomValuesAsTheStandardLibraryWritesThem) {
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<int> nearExponent(1023 - 20, 1023 + 20);
  int mismatches = 0;
  for (int i = 0; i < 200000 && mismatches < 10; ++i) {
    std::uint64_t bits = random();
    if (i % 2 == 0) {
      bits =
          (bits & 0x800FFFFFFFFFFFFFull) | (static_cast<std::uint64_t>(nearExponent(random)) << 52);
    }
    const double value = std::bit_cast<double>(bits);
    if (!std::isfinite(value)) {
      continue;
    }
    if (ThousandthsText(value) != Reference(value)) {
      ++mismatches;
      ADD_FAILURE() << std::hexfloat << value << ": " << ThousandthsText(value) << " against "
                    << Reference(value);
    }
  }
}

}  // namespace
}  // namespace drahtolin
