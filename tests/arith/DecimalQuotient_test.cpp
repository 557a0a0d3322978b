/*
 * Checks NearestQuotientByPowerOfTen against the x87's own division, comparing bits rather than
 * values. Random numerators of each width and picked edge cases run through both; a last test
 * checks that the function leaves the state of the FPU as it was.
 */
#include "arith/DecimalQuotient.h"

#include <gtest/gtest.h>

#include <random>

#include "arith/FpuEnvironment.h"
#include "arith/Pow10.h"
#include "tests/arith/FpuTestSupport.h"

namespace drahtolin {
namespace {

// The x87 division by the exact power, which rounds once to nearest: the bits to match.
Extended DividedOnTheFpu(std::uint64_t numerator, int power) {
  const TFpuEnvironmentGuard guard;
  return static_cast<Extended>(numerator) / SmallPowersOfTen[power];
}

TEST(DecimalQuotientTest, MatchesTheFpuDivisionBitForBit) {
  std::mt19937_64 random(20261222);
  for (int power = 0; power <= MaxIntegerQuotientPower; ++power) {
    for (int bits = 1; bits <= 64; ++bits) {
      for (int sample = 0; sample < 400; ++sample) {
        // Gives numerators of exactly the wanted width: for 3 bits the shift leaves 0 to 7, and
        // setting bit 2 makes that 4 to 7.
        std::uint64_t numerator = random() >> (64 - bits);
        numerator |= 1ull << (bits - 1);
        ASSERT_EQ(BitsOf(NearestQuotientByPowerOfTen(numerator, power)),
                  BitsOf(DividedOnTheFpu(numerator, power)))
            << numerator << " / 10^" << power;
      }
    }
  }
}

TEST(DecimalQuotientTest, EdgesOfTheRange) {
  const struct {
    std::uint64_t numerator;
    int power;
  } cases[] = {
      {1, 0},           {1, 19},         {UINT64_MAX, 0},
      {UINT64_MAX, 19}, {UINT64_MAX, 1}, {42, 1},
      {45, 1},          {5, 1},          {9999999999999999999ull, 19},
      {1ull << 63, 19},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BitsOf(NearestQuotientByPowerOfTen(c.numerator, c.power)),
              BitsOf(DividedOnTheFpu(c.numerator, c.power)))
        << c.numerator << " / 10^" << c.power;
  }
  EXPECT_EQ(BitsOf(NearestQuotientByPowerOfTen(0, 5)), BitsOf(0.0L));
  // 4.2 is 1.05 times 2^2, so the biased exponent is 16383 + 2 = 0x4001.
  EXPECT_EQ(NearestQuotientByPowerOfTen(42, 1), FromBits(0x4001, 0x8666666666666666ull));
}

TEST(DecimalQuotientTest, RaisesNoFlag) {
  feclearexcept(FE_ALL_EXCEPT);
  const test::TFpuState before = test::ReadFpuState();
  // 42 / 10 has no exact binary value, so a division on the FPU would raise the inexact flag. The
  // volatile sink keeps the result in use.
  volatile Extended sink = NearestQuotientByPowerOfTen(42, 1);
  (void)sink;
  EXPECT_EQ(test::ReadFpuState(), before);
}

}  // namespace
}  // namespace drahtolin
