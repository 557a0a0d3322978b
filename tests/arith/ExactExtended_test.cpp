// The exact references against what they stand in for: single operations against the FPU,
// which rounds each to nearest in the default environment, powers of ten against glibc's
// correctly rounded strtold, and the rounding's edges against values typed from the format.
#include "tests/arith/ExactExtended.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "tests/arith/FpuTestSupport.h"

namespace drahtolin {
namespace {

constexpr std::uint64_t Top = 1ull << 63;

Extended ValueOf(TExtendedBits bits) {
  return FromBits(bits.SignExponent, bits.Significand);
}

// A positive finite value: mostly normal with any exponent, one in eight subnormal.
TExtendedBits RandomOperand(std::mt19937_64& random, int lowestField, int highestField) {
  if (random() % 8 == 0) {
    return {random() >> (1 + random() % 63), 0};
  }
  const int field = lowestField + static_cast<int>(random() % (highestField - lowestField + 1));
  return {random() | Top, static_cast<std::uint16_t>(field)};
}

// Operands spread over the whole range and others near 1, so that results overflow, become
// subnormal or zero, and stay normal.
TEST(ExactExtendedTest, SingleOperationsRoundAsTheFpuDoes) {
  test::ResetFpu();
  std::mt19937_64 random(64);
  for (int round = 0; round < 12000; ++round) {
    const bool wide = round % 2 == 0;
    const TExtendedBits a =
        RandomOperand(random, wide ? 1 : 16383 - 70, wide ? 0x7FFE : 16383 + 70);
    const TExtendedBits b =
        RandomOperand(random, wide ? 1 : 16383 - 70, wide ? 0x7FFE : 16383 + 70);
    volatile Extended x = ValueOf(a);
    volatile Extended y = ValueOf(b);
    const Extended product = x * y;
    const Extended quotient = x / y;
    const Extended sum = x + y;
    ASSERT_EQ(test::Describe(test::NearestProduct(a, b)), test::Describe(BitsOf(product)))
        << test::Describe(a) << " * " << test::Describe(b);
    if (b.Significand != 0) {
      ASSERT_EQ(test::Describe(test::NearestQuotient(a, b)), test::Describe(BitsOf(quotient)))
          << test::Describe(a) << " / " << test::Describe(b);
    }
    ASSERT_EQ(test::Describe(test::NearestSum(a, b)), test::Describe(BitsOf(sum)))
        << test::Describe(a) << " + " << test::Describe(b);
  }
  test::ResetFpu();
}

TEST(ExactExtendedTest, PowersOfTenAreTheNearestValues) {
  test::TBigUnsigned power(1);
  for (int n = 0; n <= 4951; ++n) {
    if (n % 37 == 0 || n >= 4930) {
      const std::string up = "1e" + std::to_string(n);
      const std::string down = "1e-" + std::to_string(n);
      if (n <= 4932) {
        ASSERT_EQ(test::Describe(test::NearestExtended({power, 0})),
                  test::Describe(BitsOf(std::strtold(up.c_str(), nullptr))))
            << up;
      }
      ASSERT_EQ(test::Describe(test::NearestExtended(test::TBigUnsigned(1), power, 0)),
                test::Describe(BitsOf(std::strtold(down.c_str(), nullptr))))
          << down;
    }
    power.MultiplySmall(10);
  }
  for (const int p : {0, 1, 27, 28, 31, 32, 480, 512, 4608}) {
    const std::string text = "1e" + std::to_string(p);
    EXPECT_EQ(test::Describe(test::NearestPowerOfTenBits(p)),
              test::Describe(BitsOf(std::strtold(text.c_str(), nullptr))))
        << text;
  }
}

// Ties go to the even neighbour, on the subnormals' grid as elsewhere; the largest finite
// value's upper half-way point is a tie whose even neighbour is infinity.
TEST(ExactExtendedTest, EdgesOfTheRounding) {
  using test::TBigUnsigned;
  using Wide = unsigned __int128;
  const struct {
    const char* Name;
    Wide Numerator;
    int Exponent;
    TExtendedBits Expected;
  } cases[] = {
      {"half the smallest subnormal", 1, -16446, {0, 0}},
      {"just above half of it", 3, -16447, {1, 0}},
      {"one and a half subnormal quanta", 3, -16446, {2, 0}},
      {"two and a half subnormal quanta", 5, -16446, {2, 0}},
      {"the largest subnormal rounded up", Wide(~0ull), -16446, {Top, 1}},
      {"the smallest normal", 1, -16382, {Top, 1}},
      {"a tie above an even significand", Wide(Top) * 2 + 1, 0, {Top, 16383 + 64}},
      {"a tie above an odd significand", Wide(Top) * 2 + 3, 0, {Top + 2, 16383 + 64}},
      {"all ones and a half, carried", (Wide(~0ull) << 1) | 1, -64, {Top, 16383 + 1}},
      {"the largest finite", ~0ull, 16384 - 64, {~0ull, 0x7FFE}},
      {"the largest finite's tie", (Wide(~0ull) << 1) | 1, 16384 - 65, test::PositiveInfinityBits},
      {"just below that tie", (Wide(~0ull) << 2) | 1, 16384 - 66, {~0ull, 0x7FFE}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(test::Describe(test::NearestExtended({TBigUnsigned(c.Numerator), c.Exponent})),
              test::Describe(c.Expected))
        << c.Name;
  }
  EXPECT_EQ(test::NearestInteger({0xA000000000000000ull, 16383 + 1}), 2u);  // 2.5
  EXPECT_EQ(test::NearestInteger({0xE000000000000000ull, 16383 + 1}), 4u);  // 3.5
  EXPECT_EQ(test::NearestInteger({0xC000000000000000ull, 16383 - 1}), 1u);  // 0.75
}

}  // namespace
}  // namespace drahtolin
