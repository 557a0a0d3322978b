#include "objectfile/RealTextScaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "arith/FpuEnvironment.h"
#include "arith/Pow10.h"
#include "objectfile/RealText.h"
#include "tests/arith/ExtendedTestSupport.h"
#include "tests/objectfile/ExactRealText.h"

namespace drahtolin {
namespace {

constexpr std::uint64_t IntegerBit = 1ull << 63;
constexpr int Bias = 16383;

// The exponent fields whose values the integers must take: 2^-89 up to below 2^67.
constexpr int LowestCoveredField = Bias - 89;
constexpr int HighestCoveredField = Bias + 66;

TScaledDigits OnTheFpu(Extended magnitude) {
  const TFpuEnvironmentGuard guard;
  return ScaleOnTheFpu(magnitude);
}

std::string Describe(TExtendedBits bits) {
  char text[64];
  std::snprintf(text, sizeof text, "%04x:%016llx", bits.SignExponent,
                static_cast<unsigned long long>(bits.Significand));
  return text;
}

// Steps 4 to 6 on the nineteen digit characters, as they are written: select fifteen digits
// and the guard digit, round half up with a carry leftwards, then lay out the text.
std::string ReferenceText(bool negative, TScaledDigits scaled) {
  char digits[20];
  std::snprintf(digits, sizeof digits, "%019llu", static_cast<unsigned long long>(scaled.N));
  int exponent = scaled.Exponent;
  const char* significant = digits + 1;
  if (digits[0] != '0') {
    significant = digits;
    ++exponent;
  }
  std::string kept(significant, 15);
  if (significant[15] >= '5') {
    int i = 14;
    while (i >= 0 && kept[i] == '9') {
      kept[i--] = '0';
    }
    if (i >= 0) {
      ++kept[i];
    } else {
      kept[0] = '1';
      ++exponent;
    }
  }
  char text[32];
  std::snprintf(text, sizeof text, "%c%c.%sE%c%04d", negative ? '-' : ' ', kept[0],
                kept.substr(1).c_str(), exponent >= 0 ? '+' : '-', std::abs(exponent));
  return text;
}

// Where the integers answer, N and E equal those of the FPU; inside the covered range they
// must answer. Either way the text, of both signs, is the one the steps give from the FPU's
// N and E.
void ExpectSameAsTheFpu(TExtendedBits magnitude) {
  const Extended value = FromBits(magnitude.SignExponent, magnitude.Significand);
  const int field = magnitude.SignExponent;
  const bool covered = (field == 0 && magnitude.Significand == 0) ||
                       (field >= LowestCoveredField && field <= HighestCoveredField &&
                        (magnitude.Significand & IntegerBit) != 0);
  TScaledDigits inIntegers;
  const bool answered = ScaleInIntegers(magnitude, inIntegers);
  if (covered) {
    ASSERT_TRUE(answered) << Describe(magnitude);
  }
  const TScaledDigits expected = OnTheFpu(value);
  if (answered) {
    ASSERT_EQ(inIntegers.N, expected.N) << Describe(magnitude);
    ASSERT_EQ(inIntegers.Exponent, expected.Exponent) << Describe(magnitude);
  }
  ASSERT_EQ(FormatReal(value).View(), ReferenceText(false, expected)) << Describe(magnitude);
  ASSERT_EQ(FormatReal(-value).View(), ReferenceText(true, expected)) << Describe(magnitude);
}

// A finite magnitude of every kind: normal over the whole range, subnormal (one in eight,
// down to the smallest) and zero.
TExtendedBits RandomMagnitude(std::mt19937_64& random) {
  const std::uint16_t field = random() % 8 == 0 ? 0 : static_cast<std::uint16_t>(random() % 0x7FFF);
  std::uint64_t significand = random();
  significand =
      field == 0 ? (significand & ~IntegerBit) >> (random() % 64) : significand | IntegerBit;
  return {significand, field};
}

// Random bit patterns of every finite kind: normal values over the whole range, subnormals
// (one in eight, down to the smallest) and zero; most of them fall to the FPU.
TEST(RealTextScalingTest, RandomBitPatternsMatchTheFpu) {
  std::mt19937_64 random(4951);
  for (int round = 0; round < 200000; ++round) {
    ExpectSameAsTheFpu(RandomMagnitude(random));
  }
}

// N and E against exact arithmetic, over the whole range: N's nineteen digits show a rounding
// that differs from the steps' in v's last bit, which the fifteen digits of the text mostly
// hide.
TEST(RealTextScalingTest, RandomBitPatternsGiveTheExactDigits) {
  std::mt19937_64 random(16445);
  for (int round = 0; round < 20000; ++round) {
    const TExtendedBits magnitude = RandomMagnitude(random);
    const test::TExactDigits exact = test::ExactScaledDigits(magnitude);
    const TScaledDigits scaled = OnTheFpu(FromBits(magnitude.SignExponent, magnitude.Significand));
    ASSERT_EQ(scaled.N, exact.N) << Describe(magnitude);
    ASSERT_EQ(scaled.Exponent, exact.Exponent) << Describe(magnitude);
  }
}

// Dense over the covered range and a little beyond each end.
TEST(RealTextScalingTest, RandomValuesOfTheCoveredRangeMatchTheFpu) {
  std::mt19937_64 random(1728);
  const int span = HighestCoveredField - LowestCoveredField + 1;
  for (int round = 0; round < 400000; ++round) {
    const int field = LowestCoveredField - 4 + static_cast<int>(random() % (span + 8));
    ExpectSameAsTheFpu({random() | IntegerBit, static_cast<std::uint16_t>(field)});
  }
}

// The places where a step changes: powers of ten and their neighbours (where k and the
// number of steps change and the guard digit decides), the ends of [1, 16) and of the
// covered range, values whose P lies exactly halfway between two integers (v with 18 to 24
// binary places), and the texts' own cases.
TEST(RealTextScalingTest, EdgesMatchTheFpu) {
  std::vector<TExtendedBits> edges;
  const auto around = [&edges](Extended centre) {
    Extended below = centre;
    Extended above = centre;
    edges.push_back(BitsOf(centre));
    for (int step = 0; step < 3; ++step) {
      below = test::NextAfter(below, Extended(0));
      above = test::NextAfter(above, std::numeric_limits<Extended>::infinity());
      edges.push_back(BitsOf(below));
      edges.push_back(BitsOf(above));
    }
  };
  for (int n = -30; n <= 21; ++n) {
    const Extended power = ScalePow10(1, n);
    around(power);
    around(ScalePow10(9999999999999995, n - 15));
    around(ScalePow10(15999999999999995, n - 15));
    around(ScalePow10(1000000000000005, n - 15));
  }
  for (const int field : {LowestCoveredField, HighestCoveredField + 1, Bias, Bias + 4}) {
    edges.push_back({IntegerBit, static_cast<std::uint16_t>(field)});
    edges.push_back({~0ull, static_cast<std::uint16_t>(field - 1)});
    edges.push_back({~0ull, static_cast<std::uint16_t>(field)});
  }
  for (int places = 18; places <= 24; ++places) {
    for (std::uint64_t odd = 1; odd < 4096; odd += 2) {
      for (int whole = 1; whole < 16; ++whole) {
        const Extended v = static_cast<Extended>(whole) +
                           test::ScaleByPowerOfTwo(static_cast<Extended>(odd), -places);
        if (v < 16) {
          edges.push_back(BitsOf(v));
        }
      }
    }
  }
  // The known texts' values as the input conversion gives them: digits scaled by 10^n.
  const Extended two = 2;
  const Extended three = 3;
  for (const Extended value :
       std::initializer_list<Extended>{0.1L,
                                       ScalePow10(42, -1),
                                       ScalePow10(225, -2),
                                       (ScalePow10(535, -2) + ScalePow10(24, -1)) + 0.1L,
                                       ScalePow10(12345, -1),
                                       ScalePow10(1, -5),
                                       ScalePow10(125, -1),
                                       Extended(5),
                                       two / three,
                                       1 / three,
                                       ScalePow10(999999999999999, -14),
                                       ScalePow10(9999999999999999, -15),
                                       ScalePow10(15999999999999999, -15),
                                       ScalePow10(1000000000000005, -15),
                                       ScalePow10(123456789012345678, -17),
                                       ScalePow10(123456789012345678, -16),
                                       ScalePow10(1234567, -1),
                                       ScalePow10(99999999999999999, 0),
                                       ScalePow10(1, 100),
                                       ScalePow10(15, -301),
                                       ScalePow10(1234, -1),
                                       ScalePow10(125, -3),
                                       std::numeric_limits<Extended>::max(),
                                       std::numeric_limits<Extended>::min(),
                                       std::numeric_limits<Extended>::denorm_min()}) {
    edges.push_back(BitsOf(value));
  }
  edges.push_back({0, 0});
  for (const TExtendedBits edge : edges) {
    ExpectSameAsTheFpu(edge);
  }
}

}  // namespace
}  // namespace drahtolin
