#include "arith/ExtendedReal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace drahtolin {
namespace {

TEST(ExtendedRealTest, BitsRoundTripKeepsSignOfZero) {
  const TExtendedBits bits = BitsOf(-0.0L);
  EXPECT_EQ(bits.SignExponent, 0x8000);
  EXPECT_EQ(bits.Significand, 0u);
  EXPECT_EQ(BitsOf(FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCDull)),
            (TExtendedBits{0xCCCCCCCCCCCCCCCDull, 0x3FFB}));
  EXPECT_EQ(FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCDull), Extended(0.1L));
}

// The exponent of the leading bit and the rounding to a whole number, halves away from zero,
// over the edges of the format: normal and subnormal, both signs, just below and at halves.
TEST(ExtendedRealTest, BinaryExponentAndRoundingFollowTheBits) {
  const struct {
    TExtendedBits Bits;
    int Exponent;
    std::int64_t Rounded;
  } cases[] = {
      {{0x8000000000000000ull, 0x3FFF}, 0, 1},                             // 1
      {{0xC000000000000000ull, 0x3FFE}, -1, 1},                            // 0.75
      {{0x8000000000000000ull, 0x3FFE}, -1, 1},                            // 0.5
      {{0x8000000000000000ull, 0xBFFE}, -1, -1},                           // -0.5
      {{0xFFFFFFFFFFFFFFFFull, 0x3FFD}, -2, 0},                            // just below 0.5
      {{0xA000000000000000ull, 0x4000}, 1, 3},                             // 2.5
      {{0xA000000000000000ull, 0xC000}, 1, -3},                            // -2.5
      {{0xC000000000000000ull, 0x3FFF}, 0, 2},                             // 1.5
      {{0xFFFFFFFFFFFFFFFFull, 0x4000}, 1, 4},                             // just below 4
      {{0x8000000000000001ull, 0x403D}, 62, (std::int64_t{1} << 62) + 1},  // 2^62 + 0.5
      {{0xFFFFFFFFFFFFFFFEull, 0xC03D},
       62,
       -std::numeric_limits<std::int64_t>::max()},   // -(2^63 - 1)
      {{0x8000000000000000ull, 0x0001}, -16382, 0},  // smallest normal
      {{0x0000000000000003ull, 0x0000}, -16444, 0},  // a subnormal
      {{0x0000000000000001ull, 0x8000}, -16445, 0},  // smallest, negative
  };
  for (const auto& c : cases) {
    const Extended value = FromBits(c.Bits.SignExponent, c.Bits.Significand);
    SCOPED_TRACE(::testing::Message()
                 << std::hex << c.Bits.SignExponent << " " << c.Bits.Significand);
    EXPECT_EQ(BinaryExponentOf(value), c.Exponent);
    EXPECT_EQ(RoundHalfAwayFromZero(value), c.Rounded);
  }
}

#ifndef DRAHTOLIN_SOFT_EXTENDED
// Where the x87 computes, the exponent of what has none is std::ilogb's.
TEST(ExtendedRealTest, BinaryExponentOfZeroInfinityAndNaNIsTheLibrarys) {
  const Extended values[] = {0.0L, -0.0L, std::numeric_limits<long double>::infinity(),
                             -std::numeric_limits<long double>::infinity(),
                             std::numeric_limits<long double>::quiet_NaN()};
  for (const Extended value : values) {
    EXPECT_EQ(BinaryExponentOf(value), std::ilogb(value)) << value;
  }
}
#endif

}  // namespace
}  // namespace drahtolin
