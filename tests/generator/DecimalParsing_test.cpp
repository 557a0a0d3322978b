#include "generator/DecimalParsing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "generator/DecimalSeparator.h"
#include "tests/arith/ExactExtended.h"
#include "tests/arith/ExtendedTestSupport.h"
#include "tests/arith/FpuTestSupport.h"

namespace drahtolin {
namespace {

std::optional<Extended> Parse(std::string_view text, char separator) {
  Extended value = 0;
  if (!ParseExtended(text, separator, value)) {
    return std::nullopt;
  }
  return value;
}

// The same text for the other separator: "," and "." change places.
std::string SwapSeparators(std::string text) {
  for (char& c : text) {
    c = c == ',' ? '.' : c == '.' ? ',' : c;
  }
  return text;
}

struct TValidCase {
  const char* Text;  // written for the separator ","
  Extended Expected;
};

// Expected values from literals (the compiler rounds them to nearest) or as bit patterns where
// the scaling's roundings decide them (1E4931 and 9E4931 lie one ulp below the nearest value).
const TValidCase ValidCases[] = {
    {"4,2", 4.2L},
    {" 7 ", 7},
    {"+3", 3},
    {"-2,25", -2.25L},
    {",", 0},
    {",5", 0.5L},
    {"5,", 5},
    {"1,5E3", 1500},
    {"1,5e+3", 1500},
    {"1E", 1},
    {"1E+", 1},
    {",E5", 0},
    {"1E500", FromBits(0x467B, 0xF9B2FF649B8695D7ull)},
    {"9E4931", FromBits(0x7FFE, 0xC1A83A6539A577B7ull)},
    {"1E-4950", FromBits(0x0000, 3)},
    {"12,3456789012345678", 12.3456789012345678L},
    {"4,20", 4.2L},
    {"  4,2  ", 4.2L},
    {"0000000000000000000000000000004,2", 4.2L},
    {"-1,5E-3", -0.0015L},
    {"1E4931", FromBits(0x7FFB, 0xAC23C22116CBF8A3ull)},
    // Around 2^64, where 20 digits stop fitting in 64 bits: 2^64 - 7 is the last text
    // gathered in integers, 2^64 + 3 a tie between 2^64 + 2 and the even 2^64 + 4.
    {"18446744073709551609", FromBits(0x403E, 0xFFFFFFFFFFFFFFF9ull)},
    {"18446744073709551615", FromBits(0x403E, 0xFFFFFFFFFFFFFFFFull)},
    {"18446744073709551616", FromBits(0x403F, 0x8000000000000000ull)},
    {"18446744073709551619", FromBits(0x403F, 0x8000000000000002ull)},
};

const char* const InvalidTexts[] = {
    "",     " ",     "+",   "-",    "E5",     "1.5",     "1.000",  "1,000,5",   "- 3",
    "3-",   "3\t",   "\t3", "0x10", "1E5000", "1E-5000", "1E4999", "1,19E4932", "1E5 5",
    "1EE5", "1E+-5", "+-1", "inf",  "nan",    "1,5E3,",  "1 2",
};

TEST(DecimalParsingTest, ValidTextsWithEitherSeparator) {
  for (const TValidCase& c : ValidCases) {
    const std::string comma = c.Text;
    const std::string point = SwapSeparators(comma);
    for (const auto& [text, separator] : {std::pair{comma, ','}, std::pair{point, '.'}}) {
      const std::optional<Extended> value = Parse(text, separator);
      ASSERT_TRUE(value.has_value()) << "'" << text << "' with '" << separator << "'";
      EXPECT_EQ(BitsOf(*value), BitsOf(c.Expected))
          << "'" << text << "' with '" << separator << "'";
    }
  }
}

TEST(DecimalParsingTest, InvalidTextsWithEitherSeparator) {
  for (const char* text : InvalidTexts) {
    EXPECT_FALSE(Parse(text, ',').has_value()) << "'" << text << "' with ','";
    EXPECT_FALSE(Parse(SwapSeparators(text), '.').has_value())
        << "'" << SwapSeparators(text) << "' with '.'";
  }
}

TEST(DecimalParsingTest, TheOtherSeparatorIsNotAccepted) {
  EXPECT_FALSE(Parse("4,2", '.').has_value());
  EXPECT_FALSE(Parse("4.2", ',').has_value());
  EXPECT_EQ(BitsOf(*Parse("4.2", '.')), BitsOf(4.2L));
}

TEST(DecimalParsingTest, MinusZeroIsNegativeZero) {
  for (const char* text : {"-0", "-0,0", "-,", " -0E7 ", "-1E-4999"}) {
    for (const auto& [variant, separator] :
         {std::pair{std::string(text), ','}, std::pair{SwapSeparators(text), '.'}}) {
      const std::optional<Extended> value = Parse(variant, separator);
      ASSERT_TRUE(value.has_value()) << variant;
      EXPECT_EQ(*value, Extended(0)) << variant;
      EXPECT_TRUE(test::SignBit(*value)) << variant;
    }
  }
  EXPECT_FALSE(test::SignBit(*Parse("0", ',')));
  EXPECT_FALSE(test::SignBit(*Parse("+0", ',')));
}

// The table method's three roundings miss the nearest value here by one unit in the last
// place; the file format rests on these bits, not on a correctly rounded conversion.
TEST(DecimalParsingTest, LargeExponentKeepsTheTableMethodsBits) {
  EXPECT_EQ(BitsOf(*Parse("9E4931", ',')), (TExtendedBits{0xC1A83A6539A577B7ull, 0x7FFE}));
  EXPECT_EQ(BitsOf(test::NearestByStrtold("9E4931")),
            (TExtendedBits{0xC1A83A6539A577B8ull, 0x7FFE}));
}

TEST(DecimalParsingTest, SmallResultsBecomeSubnormalOrZero) {
  const TExtendedBits tiny = BitsOf(*Parse("1E-4950", ','));
  EXPECT_EQ(tiny.SignExponent, 0);
  EXPECT_NE(tiny.Significand, 0u);
  EXPECT_EQ(*Parse("1E-4999", ','), Extended(0));
}

// From the twentieth digit on, each digit is gathered with a rounding, so a long text can end
// away from the nearest value; it must still be close to it.
TEST(DecimalParsingTest, ThirtyDigitsAreGatheredWithARoundingPerDigit) {
  const char* text = "123456789012345678901234567890";
  Extended gathered = 0;
  for (const char* c = text; *c != 0; ++c) {
    gathered = gathered * 10;
    gathered = gathered + Extended(*c - '0');
  }
  const Extended value = *Parse(text, ',');
  EXPECT_EQ(BitsOf(value), BitsOf(gathered));
  const Extended nearest = test::NearestByStrtold(text);
  EXPECT_LE(Magnitude(value - nearest), 2 * nearest * std::numeric_limits<Extended>::epsilon());
}

TEST(DecimalParsingTest, OverflowWhileGatheringDigitsMakesTheTextInvalid) {
  // 10^4933 does not fit while the digits are gathered, though the scaled value would.
  const std::string huge = "1" + std::string(4933, '0');
  EXPECT_TRUE(Parse("1" + std::string(4932, '0'), ',').has_value());
  EXPECT_FALSE(Parse(huge, ',').has_value());
  EXPECT_FALSE(Parse(huge + "E-499", ',').has_value());
  // Scaling by 10^-5120 or less gives zero even for an overflowed value.
  EXPECT_FALSE(Parse(huge + "," + std::string(6000, '0'), ',').has_value());
  // Leading zeros gather no magnitude: they scale down to zero instead.
  const std::optional<Extended> zeros = Parse("," + std::string(6000, '0') + "1", ',');
  ASSERT_TRUE(zeros.has_value());
  EXPECT_EQ(BitsOf(*zeros), BitsOf(0.0L));
}

TEST(DecimalParsingTest, TheMessageQuotesTheWholeText) {
  const struct {
    const char* Text;
    const char* Message;
  } cases[] = {
      {"", "'' ist kein gültiger Gleitkommawert"},
      {" ", "' ' ist kein gültiger Gleitkommawert"},
      {" 1.000 ", "' 1.000 ' ist kein gültiger Gleitkommawert"},
  };
  SetDecimalSeparator(',');
  for (const auto& c : cases) {
    try {
      TextToReal(c.Text);
      ADD_FAILURE() << "no error for '" << c.Text << "'";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), c.Message);
      EXPECT_STREQ(error.what(), c.Message);
    }
  }
}

TEST(DecimalParsingTest, TextToRealUsesTheCurrentSeparator) {
  SetDecimalSeparator(',');
  EXPECT_EQ(BitsOf(TextToReal("4,2")), BitsOf(4.2L));
  EXPECT_THROW(TextToReal("4.2"), EConvertError);
  SetDecimalSeparator('.');
  EXPECT_EQ(BitsOf(TextToReal("4.2")), BitsOf(4.2L));
  EXPECT_THROW(TextToReal("4,2"), EConvertError);
  SetDecimalSeparator(',');
}

// Texts of at most 19 digits whose scaling stays within the exact small powers convert to the
// nearest value, which glibc's strtold (in the "C" locale: separator ".") gives as well.
TEST(DecimalParsingTest, ShortTextsAgreeWithStrtoldBitForBit) {
  std::mt19937_64 random(20240601);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 50000; ++round) {
    const int digits = 1 + below(19);
    const int fraction = below(digits + 1);
    std::string number;
    if (below(3) == 0) {
      number += below(2) == 0 ? '-' : '+';
    }
    for (int i = 0; i < digits; ++i) {
      if (i == digits - fraction) {
        number += '.';
      }
      // Zeros often, so that leading and trailing zeros and short values come up.
      number += below(4) == 0 ? '0' : static_cast<char>('0' + below(10));
    }
    if (fraction == 0 && below(4) == 0) {
      number += '.';  // "5." as well as "5"
    }
    if (below(2) == 0) {
      // An exponent that keeps the scaling within 10^-27 .. 10^27.
      const int exponent = fraction - 27 + below(55);
      number += below(2) == 0 ? 'e' : 'E';
      number += std::to_string(exponent);
    }
    const std::string text = std::string(below(3), ' ') + number + std::string(below(3), ' ');
    const std::optional<Extended> value = Parse(text, '.');
    ASSERT_TRUE(value.has_value()) << "'" << text << "'";
    char* end = nullptr;
    const Extended expected = test::NearestByStrtold(number.c_str(), &end);
    ASSERT_EQ(*end, '\0') << number;
    ASSERT_EQ(BitsOf(*value), BitsOf(expected)) << "'" << text << "'";
  }
}

// The value that the digits and the scaling give, each operation's exact result rounded once
// to extended: A = (A * 10) + d per digit, then the table scaling by 10^n. Empty where A or
// the scaled value overflows, which makes the text invalid.
std::optional<TExtendedBits> ExactValue(std::string_view digits, int n, bool negative) {
  TExtendedBits a{0, 0};
  for (const char digit : digits) {
    a = test::NearestProduct(a, test::ExactIntegerBits(10));
    if (a == test::PositiveInfinityBits) {
      return std::nullopt;
    }
    a = test::NearestSum(a, test::ExactIntegerBits(static_cast<unsigned>(digit - '0')));
  }
  a = test::ExactScalePow10(a, n);
  if (a == test::PositiveInfinityBits) {
    return std::nullopt;
  }
  a.SignExponent |= negative ? 0x8000 : 0;
  return a;
}

void ExpectExactValue(const std::string& text, std::string_view digits, int n, bool negative) {
  const std::optional<TExtendedBits> expected = ExactValue(digits, n, negative);
  const std::optional<Extended> value = Parse(text, ',');
  ASSERT_EQ(value.has_value(), expected.has_value()) << "'" << text << "'";
  if (value.has_value()) {
    ASSERT_EQ(test::Describe(BitsOf(*value)), test::Describe(*expected)) << "'" << text << "'";
  }
}

// Texts that take every path of the conversion: few and many digits, each step combination of
// the scaling both ways, subnormal results, overflow while gathering and while scaling.
TEST(DecimalParsingTest, TextsGiveTheExactlyRoundedStepsBits) {
  const std::string thirty = "123456789012345678901234567890";
  const std::string tiny = "," + std::string(5130, '0') + "1";
  const struct {
    std::string Text;
    std::string Digits;
    int N;
  } cases[] = {
      {"4,2", "42", -1},
      {"1E-544", "1", -544},
      {"1E-579", "1", -579},
      {"-7E-3001", "7", -3001},
      {"1E579", "1", 579},
      {"9E4931", "9", 4931},
      {"1,18973149535723176502E4932", "118973149535723176502", 4912},
      {"1,19E4932", "119", 4930},
      {"1E-4950", "1", -4950},
      {"2E-4951", "2", -4951},
      {thirty, thirty, 0},
      {thirty + "E-600", thirty, -600},
      {"," + thirty + "E-4900", thirty, -4930},
      {thirty + "E4903", thirty, 4903},
      {"99999999999999999999", "99999999999999999999", 0},
      {"18446744073709551615,5", "184467440737095516155", -1},
      // The 20-digit texts on both sides of the integer path's limit.
      {"1844674407370955160,9", "18446744073709551609", -1},
      {"1844674407370955161,0", "18446744073709551610", -1},
      {"-184467440737095516,19", "18446744073709551619", -2},
      {"18446744073709551617", "18446744073709551617", 0},
      {"01844674407370955161,9", "018446744073709551619", -1},
      {tiny, tiny.substr(1), -5131},
  };
  for (const auto& c : cases) {
    ExpectExactValue(c.Text, c.Digits, c.N, c.Text[0] == '-');
  }
}

// Random texts of up to 30 digits with exponents over the whole range.
TEST(DecimalParsingTest, RandomTextsGiveTheExactlyRoundedStepsBits) {
  std::mt19937_64 random(4999);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 2000; ++round) {
    const int length = 1 + below(30);
    const int fraction = below(length + 1);
    const bool negative = below(2) == 0;
    std::string digits;
    for (int i = 0; i < length; ++i) {
      digits += below(6) == 0 ? '0' : static_cast<char>('0' + below(10));
    }
    const int exponent = below(2) == 0 ? below(9999) - 4999 : below(81) - 40;
    const std::string text = std::string(negative ? "-" : "") +
                             digits.substr(0, length - fraction) + "," +
                             digits.substr(length - fraction) + "E" + std::to_string(exponent);
    ExpectExactValue(text, digits, exponent - fraction, negative);
  }
}

class DecimalParsingEnvironmentTest : public ::testing::TestWithParam<test::TCallerEnvironment> {};

// The conversion rounds to nearest whatever the caller runs with, and gives the caller back
// its rounding, precision, traps and flags, on success and on failure alike.
TEST_P(DecimalParsingEnvironmentTest, CallersEnvironmentIsUntouchedAndResultsUnchanged) {
  SetDecimalSeparator(',');
  const char* const texts[] = {"4,2", "1E-4950", "9E4931", "1E4999", "1,19E4932", "x", ""};
  for (const char* text : texts) {
    std::optional<Extended> reference = Parse(text, ',');
    std::optional<Extended> parsed;
    test::TFpuState before, after;
    test::RunInEnvironment(
        GetParam(),
        [&] {
          Extended value;
          if (ParseExtended(text, ',', value)) {
            parsed = value;
          }
        },
        before, after);
    EXPECT_EQ(after, before) << "ParseExtended '" << text << "'";
    ASSERT_EQ(parsed.has_value(), reference.has_value()) << text;
    if (reference) {
      EXPECT_EQ(BitsOf(*parsed), BitsOf(*reference)) << text;
    }

    std::optional<Extended> converted;
    bool raised = false;
    test::RunInEnvironment(
        GetParam(),
        [&] {
          try {
            converted = TextToReal(text);
          } catch (const EConvertError&) {
            raised = true;
          }
        },
        before, after);
    EXPECT_EQ(after, before) << "TextToReal '" << text << "'";
    EXPECT_EQ(raised, !reference.has_value()) << text;
    if (reference) {
      EXPECT_EQ(BitsOf(*converted), BitsOf(*reference)) << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CallerStates, DecimalParsingEnvironmentTest,
                         ::testing::ValuesIn(test::CallerEnvironments));

}  // namespace
}  // namespace drahtolin
