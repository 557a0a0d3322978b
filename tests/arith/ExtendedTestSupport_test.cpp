// The references other tests rest on: a wrong neighbour, a strtold rounded twice or a printf
// of the wrong value would hide the faults they are there to find.
#include "tests/arith/ExtendedTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

namespace drahtolin {
namespace {

constexpr std::uint64_t IntegerBit = 1ull << 63;
constexpr std::uint64_t AllOnes = ~0ull;

TEST(ExtendedTestSupportTest, NextAfterStepsAcrossEveryBoundary) {
  const Extended infinity = std::numeric_limits<Extended>::infinity();
  const struct {
    const char* Name;
    TExtendedBits From;
    Extended To;
    TExtendedBits Expected;
  } cases[] = {
      {"zero up", {0, 0}, infinity, {1, 0}},
      {"zero down", {0, 0}, -infinity, {1, 0x8000}},
      {"largest subnormal up", {IntegerBit - 1, 0}, infinity, {IntegerBit, 1}},
      {"smallest normal down", {IntegerBit, 1}, Extended(0), {IntegerBit - 1, 0}},
      {"smallest subnormal down", {1, 0}, Extended(0), {0, 0}},
      {"one up", {IntegerBit, 0x3FFF}, infinity, {IntegerBit + 1, 0x3FFF}},
      {"one down", {IntegerBit, 0x3FFF}, Extended(0), {AllOnes, 0x3FFE}},
      {"below two up", {AllOnes, 0x3FFF}, infinity, {IntegerBit, 0x4000}},
      {"minus one towards zero", {IntegerBit, 0xBFFF}, Extended(0), {AllOnes, 0xBFFE}},
      {"minus one away", {IntegerBit, 0xBFFF}, -infinity, {IntegerBit + 1, 0xBFFF}},
      {"largest finite up", {AllOnes, 0x7FFE}, infinity, {IntegerBit, 0x7FFF}},
      {"infinity down", {IntegerBit, 0x7FFF}, Extended(0), {AllOnes, 0x7FFE}},
      {"to itself", {IntegerBit, 0x3FFF}, Extended(1), {IntegerBit, 0x3FFF}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BitsOf(test::NextAfter(FromBits(c.From.SignExponent, c.From.Significand), c.To)),
              c.Expected)
        << c.Name;
  }
}

// Ties between two extended values lie 2^-65 apart at 1; a text only 10^-70 above one is
// closer to it than any binary128 value, so only a single rounding gets these right.
TEST(ExtendedTestSupportTest, NearestByStrtoldRoundsOnceAtTies) {
  const struct {
    const char* Text;
    TExtendedBits Expected;
  } cases[] = {
      // 1 + 2^-64, halfway between 1 and its upper neighbour: to even.
      {"1.0000000000000000000542101086242752217003726400434970855712890625", {IntegerBit, 0x3FFF}},
      {"1.00000000000000000005421010862427522170037264004349708557128906250000000000000000000000"
       "000000001",
       {IntegerBit + 1, 0x3FFF}},
      {"1.00000000000000000005421010862427522170037264004349708557128906249999999999999999999999"
       "999999999",
       {IntegerBit, 0x3FFF}},
      // 1 + 3 * 2^-64, halfway between two odd and even neighbours: to even, upwards.
      {"1.0000000000000000001626303258728256651011179201304912567138671875",
       {IntegerBit + 2, 0x3FFF}},
      {"-1.0000000000000000001626303258728256651011179201304912567138671874999999999999999999"
       "99999999999",
       {IntegerBit + 1, 0xBFFF}},
      {"0.1", {0xCCCCCCCCCCCCCCCDull, 0x3FFB}},
      {"1e-4951", {0, 0}},
      {"4e-4951", {1, 0}},
      {"1.2e4932", {IntegerBit, 0x7FFF}},
  };
  for (const auto& c : cases) {
    char* end = nullptr;
    EXPECT_EQ(BitsOf(test::NearestByStrtold(c.Text, &end)), c.Expected) << c.Text;
    EXPECT_EQ(*end, '\0') << c.Text;
  }
}

TEST(ExtendedTestSupportTest, ToLongDoublePrintsTheSameValue) {
  const struct {
    TExtendedBits Value;
    const char* Expected;
  } cases[] = {
      {{0xCCCCCCCCCCCCCCCDull, 0x3FFB}, "1.000000000000000000014e-01"},
      {{AllOnes, 0x7FFE}, "1.189731495357231765021e+4932"},
      {{1, 0x8000}, "-3.645199531882474602528e-4951"},
      {{IntegerBit, 0x7FFF}, "inf"},
  };
  for (const auto& c : cases) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Le",
                  test::ToLongDouble(FromBits(c.Value.SignExponent, c.Value.Significand)));
    EXPECT_EQ(std::string(text), c.Expected);
  }
}

TEST(ExtendedTestSupportTest, SignBitAndPowersOfTwo) {
  EXPECT_TRUE(test::SignBit(-Extended(0)));
  EXPECT_FALSE(test::SignBit(Extended(0)));
  EXPECT_EQ(BitsOf(test::ScaleByPowerOfTwo(Extended(3), -24)),
            (TExtendedBits{0xC000000000000000ull, 0x3FFF - 23}));
  EXPECT_EQ(BitsOf(test::AtRunTime(Extended(2)) / Extended(3)),
            (TExtendedBits{0xAAAAAAAAAAAAAAABull, 0x3FFE}));
}

}  // namespace
}  // namespace drahtolin
