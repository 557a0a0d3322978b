#include "arith/ExtendedReal.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace drahtolin
