#include "arith/Pow10.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "tests/arith/ExactExtended.h"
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
    EXPECT_EQ(BitsOf(SmallPowersOfTen[i]), test::NearestPowerOfTenBits(i)) << "10^" << i;
  }
  for (int j = 0; j < 16; ++j) {
    EXPECT_EQ(BitsOf(MediumPowersOfTen[j]), BitsOf(NearestPowerOfTen(32 * j))) << "10^" << 32 * j;
    EXPECT_EQ(BitsOf(MediumPowersOfTen[j]), test::NearestPowerOfTenBits(32 * j)) << "10^" << 32 * j;
  }
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(BitsOf(LargePowersOfTen[k]), BitsOf(NearestPowerOfTen(512 * k))) << "10^" << 512 * k;
    EXPECT_EQ(BitsOf(LargePowersOfTen[k]), test::NearestPowerOfTenBits(512 * k))
        << "10^" << 512 * k;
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

void ExpectExactScaling(TExtendedBits value, int n, const char* name = "") {
  const TExtendedBits expected = test::ExactScalePow10(value, n);
  const TExtendedBits scaled =
      BitsOf(ScalePow10(FromBits(value.SignExponent, value.Significand), n));
  ASSERT_EQ(test::Describe(scaled), test::Describe(expected))
      << name << " " << test::Describe(value) << " * 10^" << n;
}

constexpr std::uint64_t Top = 1ull << 63;
constexpr TExtendedBits One{Top, 16383};
constexpr TExtendedBits Nine{0x9ull << 60, 16386};
constexpr TExtendedBits SmallestSubnormal{1, 0};
constexpr TExtendedBits LargestSubnormal{Top - 1, 0};
constexpr TExtendedBits LargestFinite{~0ull, 0x7FFE};
constexpr TExtendedBits SmallestNormal{Top, 1};
// pi to 64 bits: a full significand, so that every step rounds.
constexpr TExtendedBits Pi{0xC90FDAA22168C234ull, 16384};

struct TScalingCase {
  const char* Name;
  TExtendedBits Value;
  int N;
};

// Each combination of the three steps, both ways, against the exact products and quotients
// rounded once per step. The bits of 10^-544, 10^-579 and about a third of the powers beyond
// depend on the order of the medium and the large division.
TEST(Pow10Test, EachStepCombinationGivesTheExactlyRoundedStepsBits) {
  const TScalingCase cases[] = {
      {"small only", Pi, 17},
      {"small only, exact", Nine, 27},
      {"small only, inexact power", Pi, 31},
      {"medium only", Pi, 64},
      {"medium and large, the first whose order shows", One, 544},
      {"small and medium", Pi, 100},
      {"small and medium, highest", Pi, 511},
      {"large only", Pi, 512},
      {"small and large", Pi, 513},
      {"medium and large", Pi, 1088},
      {"all three", One, 579},
      {"all three", Pi, 579},
      {"all three, the highest finite power", One, 4932},
      {"all three, near the top", Nine, 4931},
      {"from a subnormal", SmallestSubnormal, 5},
      {"from a subnormal to a normal", SmallestSubnormal, 20},
      {"from the smallest subnormal, the highest indices", SmallestSubnormal, 5119},
      {"from the largest subnormal", LargestSubnormal, 1000},
      {"overflow in the last step", Nine, 4932},
      {"overflow in the first step", LargestFinite, 1},
      {"overflow in the medium step", LargestFinite, 32},
  };
  for (const auto& c : cases) {
    ExpectExactScaling(c.Value, c.N, c.Name);
    ExpectExactScaling(c.Value, -c.N, c.Name);
  }
}

// Dividing down to where the FPU rounds on the subnormals' grid, in each step.
TEST(Pow10Test, SubnormalResultsRoundOnceOnTheSubnormalGrid) {
  const TScalingCase cases[] = {
      {"subnormal after all three", One, -4940},
      {"a few subnormal quanta", Nine, -4951},
      {"rounds to zero", One, -4951},
      {"subnormal after the small step", SmallestNormal, -1},
      {"subnormal from a subnormal", LargestSubnormal, -3},
      {"subnormal after the medium step", SmallestNormal, -64},
      {"from pi", Pi, -4945},
  };
  for (const auto& c : cases) {
    ExpectExactScaling(c.Value, c.N, c.Name);
  }
  EXPECT_EQ(BitsOf(ScalePow10(1, -4950)), (TExtendedBits{3, 0}));
}

// From 5120 on the scaling stops at infinity or zero, whatever the value; just below, the
// steps run, and the extreme values stay finite.
TEST(Pow10Test, TheClampAt5120) {
  const struct {
    TExtendedBits Value;
    int N;
    bool Finite;
  } cases[] = {
      {SmallestSubnormal, 5119, true},
      {SmallestSubnormal, 5120, false},
      {LargestFinite, -5119, true},
      {LargestFinite, -5120, false},
      {One, 5120, false},
      {One, -5120, false},
      {SmallestSubnormal, 6000, false},
      {LargestFinite, -2147483647, false},
  };
  for (const auto& c : cases) {
    ExpectExactScaling(c.Value, c.N);
    const TExtendedBits scaled =
        BitsOf(ScalePow10(FromBits(c.Value.SignExponent, c.Value.Significand), c.N));
    const bool finite = scaled != test::PositiveInfinityBits && scaled != TExtendedBits{0, 0};
    EXPECT_EQ(finite, c.Finite) << test::Describe(c.Value) << " * 10^" << c.N;
  }
  EXPECT_EQ(BitsOf(ScalePow10(1, INT32_MIN)), (TExtendedBits{0, 0}));
}

// Every exponent, each way, for values whose significands round differently: one wrong table
// entry, a step left out or two steps swapped shows in the bits.
TEST(Pow10Test, EveryExponentGivesTheExactlyRoundedStepsBits) {
  for (int n = -5125; n <= 5125; ++n) {
    for (const TExtendedBits value : {One, Pi}) {
      ExpectExactScaling(value, n);
    }
    ExpectExactScaling(n > 0 ? SmallestSubnormal : LargestFinite, n);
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
