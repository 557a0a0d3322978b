#include "objectfile/RealText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "arith/Pow10.h"
#include "tests/arith/ExactExtended.h"
#include "tests/arith/ExtendedTestSupport.h"
#include "tests/arith/FpuTestSupport.h"
#include "tests/objectfile/ExactRealText.h"

namespace drahtolin {
namespace {

// The value the input conversion gives for a text of at most 19 digits: the digits gathered
// exactly as an integer, then scaled by 10^n (n = exponent - fraction digits), each step of
// the scaling rounded from its exact result.
Extended Converted(std::uint64_t digits, int n) {
  const TExtendedBits bits = test::ExactScalePow10(test::ExactIntegerBits(digits), n);
  return FromBits(bits.SignExponent, bits.Significand);
}

std::string Text(Extended value) {
  return std::string(FormatReal(value).View());
}

struct TKnownText {
  const char* Name;
  Extended Value;
  const char* Expected;
};

// Values with their texts, typed from the rules of the real text form: the rounding at the
// sixteenth digit, the carry out of fifteen nines, both ends of the range.
std::vector<TKnownText> KnownTexts() {
  const Extended two = test::AtRunTime(2);
  const Extended three = test::AtRunTime(3);
  return {
      {"0", 0, " 0.00000000000000E+0000"},
      {"negative zero", -0.0L, "-0.00000000000000E+0000"},
      {"the constant 0.1", 0.1L, " 1.00000000000000E-0001"},
      {"4,2", Converted(42, -1), " 4.20000000000000E+0000"},
      {"-2,25", -Converted(225, -2), "-2.25000000000000E+0000"},
      {"(5,35 + 2,4) + 0.1", (Converted(535, -2) + Converted(24, -1)) + 0.1L,
       " 7.85000000000000E+0000"},
      {"1234,5", Converted(12345, -1), " 1.23450000000000E+0003"},
      {"1E-5", Converted(1, -5), " 1.00000000000000E-0005"},
      {"12,5", Converted(125, -1), " 1.25000000000000E+0001"},
      {"-5", -5, "-5.00000000000000E+0000"},
      {"2 / 3", two / three, " 6.66666666666667E-0001"},
      {"1 / 3", 1 / three, " 3.33333333333333E-0001"},
      {"9,99999999999999", Converted(999999999999999, -14), " 9.99999999999999E+0000"},
      {"9,999999999999999", Converted(9999999999999999, -15), " 1.00000000000000E+0001"},
      {"15,999999999999999", Converted(15999999999999999, -15), " 1.60000000000000E+0001"},
      {"1,000000000000005", Converted(1000000000000005, -15), " 1.00000000000001E+0000"},
      {"1,23456789012345678", Converted(123456789012345678, -17), " 1.23456789012346E+0000"},
      {"12,3456789012345678", Converted(123456789012345678, -16), " 1.23456789012346E+0001"},
      {"123456,7", Converted(1234567, -1), " 1.23456700000000E+0005"},
      {"99999999999999999", Converted(99999999999999999, 0), " 1.00000000000000E+0017"},
      {"1E100", Converted(1, 100), " 1.00000000000000E+0100"},
      {"1,5E-300", Converted(15, -301), " 1.50000000000000E-0300"},
      {"smallest subnormal", FromBits(0x0000, 1), " 3.64519953188247E-4951"},
      // Values whose normalisation ends at 10 or more, and some that end below.
      {"123,4", Converted(1234, -1), " 1.23400000000000E+0002"},
      {"12345", Converted(12345, 0), " 1.23450000000000E+0004"},
      {"1,25", Converted(125, -2), " 1.25000000000000E+0000"},
      {"0,125", Converted(125, -3), " 1.25000000000000E-0001"},
      {"largest finite", std::numeric_limits<Extended>::max(), " 1.18973149535723E+4932"},
      {"negative largest finite", -std::numeric_limits<Extended>::max(), "-1.18973149535723E+4932"},
  };
}

TEST(RealTextTest, KnownValuesGiveTheirTexts) {
  for (const TKnownText& c : KnownTexts()) {
    EXPECT_EQ(Text(c.Value), c.Expected) << c.Name;
  }
}

// Sign or space, digit, ".", 14 digits, "E", sign, 4 digits.
bool HasTheRealTextShape(const std::string& text) {
  if (text.size() != 23 || (text[0] != ' ' && text[0] != '-') || text[2] != '.' ||
      text[17] != 'E' || (text[18] != '+' && text[18] != '-')) {
    return false;
  }
  for (int i : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      return false;
    }
  }
  return text[1] != '0' || text.substr(3, 14) == "00000000000000";
}

// The real text form computed exactly: N and E from exact arithmetic; N's 19 digits, the 15
// kept from the first significant one, and half up on the guard digit alone. Nothing of the
// code under test takes part.
std::string ReferenceText(Extended x) {
  const TExtendedBits bits = BitsOf(x);
  std::string text(1, (bits.SignExponent & 0x8000) != 0 ? '-' : ' ');
  const test::TExactDigits scaled = test::ExactScaledDigits(
      {bits.Significand, static_cast<std::uint16_t>(bits.SignExponent & 0x7FFF)});
  std::uint64_t n = scaled.N;
  int exponent = scaled.Exponent;

  std::string digits(19, '0');
  for (int i = 18; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  std::string kept = digits.substr(digits[0] == '0' ? 1 : 0, 15);
  const char guard = digits[digits[0] == '0' ? 16 : 15];
  if (digits[0] != '0') {
    ++exponent;
  }
  if (guard >= '5') {
    int i = 14;
    for (; i >= 0 && kept[i] == '9'; --i) {
      kept[i] = '0';
    }
    if (i >= 0) {
      ++kept[i];
    } else {
      kept = "1" + kept.substr(0, 14);
      ++exponent;
    }
  }
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "E%c%04d", exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  return text + kept[0] + "." + kept.substr(1) + exponentText;
}

// Random finite bit patterns over the whole range, subnormals included: every digit as the
// exact reference gives it, and the text reads back to within the 15 digits' rounding.
TEST(RealTextTest, RandomFiniteValuesGiveTheExactDigits) {
  std::mt19937_64 random(4932);
  for (int round = 0; round < 20000; ++round) {
    // One in eight values subnormal: they are rare among bit patterns but have their own
    // exponent rule.
    const std::uint16_t field =
        random() % 8 == 0 ? 0 : static_cast<std::uint16_t>(random() % 0x7FFF);
    std::uint64_t significand = random();
    // The integer bit is set exactly for normal values.
    significand = field == 0 ? significand & ~(1ull << 63) : significand | (1ull << 63);
    if (field == 0 && round % 2 == 0) {
      significand >>= random() % 64;  // the smallest subnormals and zero too
    }
    const bool negative = random() % 2 == 1;
    const Extended value =
        FromBits(static_cast<std::uint16_t>(field | (negative ? 0x8000 : 0)), significand);
    const std::string text = Text(value);
    ASSERT_TRUE(HasTheRealTextShape(text)) << "'" << text << "'";
    ASSERT_EQ(text, ReferenceText(value)) << field << ":" << significand;
    const Extended read = test::NearestByStrtold(text.c_str());
    const Extended tolerance =
        Magnitude(value) * 6e-15L + std::numeric_limits<Extended>::denorm_min();
    ASSERT_LE(Magnitude(read - value), tolerance) << text << " for " << field << ":" << significand;
  }
}

// The reference itself, on the texts that the real text form is known to give.
TEST(RealTextTest, ReferenceGivesTheKnownTexts) {
  for (const TKnownText& c : KnownTexts()) {
    EXPECT_EQ(ReferenceText(c.Value), c.Expected) << c.Name;
  }
}

// Never produced by the geometry; the text only has to come back at all, in 23 characters.
TEST(RealTextTest, NonFiniteValuesEndWithAText) {
  EXPECT_EQ(Text(std::numeric_limits<Extended>::infinity()), " INF" + std::string(19, ' '));
  EXPECT_EQ(Text(-std::numeric_limits<Extended>::infinity()), "-INF" + std::string(19, ' '));
  EXPECT_EQ(Text(std::numeric_limits<Extended>::quiet_NaN()).substr(1, 3), "NAN");
}

class RealTextEnvironmentTest : public ::testing::TestWithParam<test::TCallerEnvironment> {};

TEST_P(RealTextEnvironmentTest, CallersEnvironmentIsUntouchedAndTextsUnchanged) {
  const Extended values[] = {2.0L / 3.0L, FromBits(0x0000, 1), std::numeric_limits<Extended>::max(),
                             Converted(1000000000000005, -15), -0.0L};
  for (const Extended value : values) {
    const std::string reference = Text(value);
    std::string text;
    test::TFpuState before, after;
    test::RunInEnvironment(
        GetParam(), [&] { text = std::string(FormatReal(value).View()); }, before, after);
    EXPECT_EQ(after, before) << reference;
    EXPECT_EQ(text, reference);
  }
}

INSTANTIATE_TEST_SUITE_P(CallerStates, RealTextEnvironmentTest,
                         ::testing::ValuesIn(test::CallerEnvironments));

TEST(IntegerTextTest, DigitsWithoutFill) {
  const struct {
    std::int32_t Value;
    const char* Expected;
  } cases[] = {
      {0, "0"},
      {131, "131"},
      {-7, "-7"},
      {-2147483648, "-2147483648"},
      {2147483647, "2147483647"},
      {10, "10"},
      {-100, "-100"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatInteger(c.Value).View(), c.Expected) << c.Value;
  }
}

}  // namespace
}  // namespace drahtolin
