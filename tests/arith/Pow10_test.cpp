#include "arith/Pow10.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "tests/arith/ExtendedTestSupport.h"

namespace drahtolin {
namespace {

// glibc's strtold rounds correctly, so it gives the extended value nearest to 10^n.
Extended NearestPowerOfTen(int n) {
  const std::string text = "1e" + std::to_string(n);
  return test::NearestByStrtold(text.c_str());
}

TEST(Pow10Test, EveryTableEntryIsTheNearestExtendedValue) {
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(BitsOf(SmallPowersOfTen[i]), BitsOf(NearestPowerOfTen(i))) << "10^" << i;
  }
  for (int j = 0; j < 16; ++j) {
    EXPECT_EQ(BitsOf(MediumPowersOfTen[j]), BitsOf(NearestPowerOfTen(32 * j))) << "10^" << 32 * j;
  }
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(BitsOf(LargePowersOfTen[k]), BitsOf(NearestPowerOfTen(512 * k))) << "10^" << 512 * k;
  }
}

// The table method rounds up to three times, so it may miss the nearest value by an ulp; the
// file format rests on exactly these bits.
TEST(Pow10Test, LargeScalingKeepsTheTableMethodsBits) {
  const Extended scaled = ScalePow10(9, 4931);
  EXPECT_EQ(BitsOf(scaled), (TExtendedBits{0xC1A83A6539A577B7ull, 0x7FFE}));
  const Extended nearest = test::NearestByStrtold("9e4931");
  EXPECT_EQ(BitsOf(nearest), (TExtendedBits{0xC1A83A6539A577B8ull, 0x7FFE}));
}

// A wrong table index or a step left out is off by far more than the few roundings allow.
TEST(Pow10Test, EveryExponentScalesOneToWithinThreeRoundings) {
  for (int n = -4931; n <= 4932; ++n) {
    const Extended scaled = ScalePow10(1, n);
    const Extended nearest = NearestPowerOfTen(n);
    ASSERT_LE(Magnitude(scaled - nearest), nearest * 4 * std::numeric_limits<Extended>::epsilon())
        << "10^" << n;
  }
}

TEST(Pow10Test, ScalingWithinTheExactSmallPowersRoundsOnce) {
  struct TCase {
    Extended Value;
    int N;
    const char* Nearest;
  } const cases[] = {
      {42, -1, "4.2"},
      {123456789012345678, -17, "1.23456789012345678"},
      {9999999999999999999.0L, -27, "9.999999999999999999e-9"},
      {3, 27, "3e27"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(BitsOf(ScalePow10(c.Value, c.N)), BitsOf(test::NearestByStrtold(c.Nearest)))
        << c.Nearest;
  }
}

TEST(Pow10Test, ZeroAndOutOfRangeExponents) {
  const Extended infinity = std::numeric_limits<Extended>::infinity();
  EXPECT_EQ(BitsOf(ScalePow10(7, 0)), BitsOf(7.0L));
  EXPECT_EQ(ScalePow10(1, 5120), infinity);
  EXPECT_EQ(ScalePow10(0, 5120), infinity);
  EXPECT_EQ(BitsOf(ScalePow10(1, -5120)), BitsOf(0.0L));
  // Also an infinite value: the caller must check for overflow before scaling.
  EXPECT_EQ(BitsOf(ScalePow10(infinity, -5120)), BitsOf(0.0L));
  EXPECT_EQ(ScalePow10(1, 5119), infinity);
  EXPECT_GT(ScalePow10(1, -4950), Extended(0));
  EXPECT_EQ(ScalePow10(1, -5119), Extended(0));
}

}  // namespace
}  // namespace drahtolin
