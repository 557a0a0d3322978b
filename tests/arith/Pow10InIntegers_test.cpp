#include "arith/Pow10InIntegers.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "arith/FpuEnvironment.h"
#include "arith/Pow10.h"
#include "tests/arith/ExactExtended.h"
#include "tests/arith/FpuTestSupport.h"

namespace drahtolin {
namespace {

constexpr std::uint64_t IntegerBit = 1ull << 63;

bool IsNormal(TExtendedBits bits) {
  const int field = bits.SignExponent & 0x7FFF;
  return field >= 1 && field <= 0x7FFE && (bits.Significand & IntegerBit) != 0;
}

// Checks one case against the FPU and the exact product or quotient rounded once: where the
// result is normal and finite the integers must give its bits, and they must refuse exactly
// where it is not.
void ExpectSameAsTheFpu(TExtendedBits input, int n) {
  Extended onTheFpu;
  {
    const TFpuEnvironmentGuard guard;
    onTheFpu = ScalePow10(FromBits(input.SignExponent, input.Significand), n);
  }
  const TExtendedBits expected = BitsOf(onTheFpu);
  ASSERT_EQ(test::Describe(expected), test::Describe(test::ExactScalePow10(input, n)))
      << " * 10^" << n;
  TExtendedBits inIntegers = input;
  const bool accepted = ScalePow10InIntegers(inIntegers, n);
  ASSERT_EQ(accepted, IsNormal(expected))
      << std::hex << input.SignExponent << ":" << input.Significand << std::dec << " * 10^" << n;
  if (accepted) {
    ASSERT_EQ(inIntegers, expected)
        << std::hex << input.SignExponent << ":" << input.Significand << std::dec << " * 10^" << n;
  } else {
    ASSERT_EQ(inIntegers, input);
  }
}

TEST(Pow10InIntegersTest, RandomNormalValuesMatchTheFpuBitForBit) {
  std::mt19937_64 random(16445);
  for (int n = -MaxIntegerScaleDown; n <= MaxIntegerScaleUp; ++n) {
    for (int sample = 0; sample < 4000; ++sample) {
      // Mostly near 1, where the real text form scales; the rest anywhere, so that the ends
      // of the range, where the FPU overflows or denormalises, are met too.
      const int field = sample % 4 == 0 ? 1 + static_cast<int>(random() % 0x7FFE)
                                        : 16383 - 100 + static_cast<int>(random() % 200);
      ExpectSameAsTheFpu({random() | IntegerBit, static_cast<std::uint16_t>(field)}, n);
    }
  }
}

// The exact product m * 5^n has its dropped bits exactly at one half when m ends in a one
// followed by as many zeros as are dropped. The bits above are random, so ties go both ways
// to even; the neighbours one below and above are no ties.
TEST(Pow10InIntegersTest, TiesOfTheProductRoundToEven) {
  std::mt19937_64 random(27);
  for (int n = 1; n <= MaxIntegerScaleUp; ++n) {
    for (int zeros = 1; zeros <= 63; ++zeros) {
      for (int sample = 0; sample < 8; ++sample) {
        const std::uint64_t m =
            ((random() | IntegerBit) >> zeros << zeros) | (1ull << (zeros - 1)) | IntegerBit;
        for (const std::uint64_t candidate : {m - 1, m, m + 1}) {
          ExpectSameAsTheFpu({candidate | IntegerBit, 16383}, n);
        }
      }
    }
  }
}

// Products just below a power of two whose rounding carries out of the significand: the
// result is 2^63 one binade up.
TEST(Pow10InIntegersTest, RoundingThatCarriesOutOfTheSignificand) {
  using TWide = unsigned __int128;
  int carries = 0;
  TWide five = 1;
  for (int n = 1; n <= MaxIntegerScaleUp; ++n) {
    five *= 5;
    for (int length = 64; length <= 128; ++length) {
      const int drop = length - 64;
      if (drop < 1 || length == 128) {
        continue;
      }
      // The smallest m whose product reaches the upper half of the last step below 2^length.
      const TWide target = (TWide(1) << length) - (TWide(1) << (drop - 1));
      const TWide m = (target + five - 1) / five;
      if (m < IntegerBit || m > ~0ull || m * five >= (TWide(1) << length)) {
        continue;
      }
      const TExtendedBits input{static_cast<std::uint64_t>(m), 16383};
      ExpectSameAsTheFpu(input, n);
      TExtendedBits result = input;
      ASSERT_TRUE(ScalePow10InIntegers(result, n));
      EXPECT_EQ(result.Significand, IntegerBit) << "10^" << n;
      ++carries;
    }
  }
  EXPECT_GT(carries, 10);
}

TEST(Pow10InIntegersTest, EdgesOfTheExponentRange) {
  const std::vector<TExtendedBits> inputs = {
      {IntegerBit, 1},      {~0ull, 1},           {IntegerBit, 2}, {IntegerBit, 64},
      {~0ull, 66},          {IntegerBit, 0x7FFE}, {~0ull, 0x7FFE}, {IntegerBit, 0x7FFE - 89},
      {~0ull, 0x7FFE - 90}, {IntegerBit, 16383},  {~0ull, 16383},
  };
  for (const TExtendedBits input : inputs) {
    for (int n = -MaxIntegerScaleDown; n <= MaxIntegerScaleUp; ++n) {
      ExpectSameAsTheFpu(input, n);
    }
  }
}

TEST(Pow10InIntegersTest, RefusesWhatItDoesNotCover) {
  const struct {
    const char* Name;
    TExtendedBits Value;
    int N;
  } cases[] = {
      {"beyond the exact powers", {IntegerBit, 16383}, MaxIntegerScaleUp + 1},
      {"beyond the quotient's powers", {IntegerBit, 16383}, -MaxIntegerScaleDown - 1},
      {"zero", {0, 0}, 1},
      {"subnormal", {1, 0}, 1},
      {"unnormal", {1, 16383}, 1},
      {"negative", {IntegerBit, 0x8000 | 16383}, 1},
      {"infinity", {IntegerBit, 0x7FFF}, -1},
  };
  for (const auto& c : cases) {
    TExtendedBits value = c.Value;
    EXPECT_FALSE(ScalePow10InIntegers(value, c.N)) << c.Name;
    EXPECT_EQ(value, c.Value) << c.Name;
  }
  TExtendedBits one{IntegerBit, 16383};
  EXPECT_TRUE(ScalePow10InIntegers(one, 0));
  EXPECT_EQ(one, (TExtendedBits{IntegerBit, 16383}));
}

TEST(Pow10InIntegersTest, RaisesNoFlag) {
  feclearexcept(FE_ALL_EXCEPT);
  const test::TFpuState before = test::ReadFpuState();
  TExtendedBits value = BitsOf(4.2L);
  ASSERT_TRUE(ScalePow10InIntegers(value, 17));
  ASSERT_TRUE(ScalePow10InIntegers(value, -19));
  EXPECT_EQ(test::ReadFpuState(), before);
}

}  // namespace
}  // namespace drahtolin
