/*
 * Checks how a length in metres becomes text: with two decimals where that leaves something to
 * read, otherwise as two digits times a power of ten. The first test feeds texts through
 * TextToReal, the second takes the limits of Extended directly.
 */
#include "drawing/MetreText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "generator/DecimalParsing.h"
#include "generator/DecimalSeparator.h"

namespace drahtolin {
namespace {

struct TCase {
  const char* Text;  // read as a field's text with ","
  const char* Shown;
};

TEST(MetreTextTest, CentimetresOrTwoDigitsAndAPowerOfTen) {
  SetDecimalSeparator(',');
  // The rounded value decides the form: 0,006 gives 0,01, but 0,004 would give 0,00 and needs a
  // power of ten, as does 99999,996, which rounds up to 100000,00. Rounding can also carry:
  // 9,96E30 becomes 10,0E30, shown as 1,0 with exponent 31.
  const TCase cases[] = {
      {"4,5", "4,50 m"},
      {"9", "9,00 m"},
      {"0", "0,00 m"},
      {"0,0", "0,00 m"},
      {"-0,25", "\u22120,25 m"},
      {"5,35", "5,35 m"},
      {"0,125", "0,13 m"},  // halves round away from zero
      {"2,675", "2,68 m"},  // its extended value lies just above the half
      {"0,006", "0,01 m"},
      {"0,004", "4,0\u00B710\u207B\u00B3 m"},
      {"-0,0001", "\u22121,0\u00B710\u207B\u2074 m"},
      {"99999,99", "99999,99 m"},
      {"99999,996", "1,0\u00B710\u2075 m"},
      {"100000", "1,0\u00B710\u2075 m"},
      {"123456", "1,2\u00B710\u2075 m"},
      {"1E30", "1,0\u00B710\u00B3\u2070 m"},
      {"9,96E30", "1,0\u00B710\u00B3\u00B9 m"},
      {"9,94E30", "9,9\u00B710\u00B3\u2070 m"},
      {"1,25E-300", "1,3\u00B710\u207B\u00B3\u2070\u2070 m"},
      {"1E4000", "1,0\u00B710\u2074\u2070\u2070\u2070 m"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(MetreText(TextToReal(c.Text)), c.Shown);
  }
}

TEST(MetreTextTest, EdgesOfTheExtendedRange) {
  EXPECT_EQ(MetreText(std::numeric_limits<Extended>::max()),
            "1,2\u00B710\u2074\u2079\u00B3\u00B2 m");
  EXPECT_EQ(MetreText(-std::numeric_limits<Extended>::max()),
            "\u22121,2\u00B710\u2074\u2079\u00B3\u00B2 m");
  // This value is about 3,6E-4951, while the largest is about 1,2E4932: a single scaling factor of
  // 1E4951 would overflow.
  EXPECT_EQ(MetreText(std::numeric_limits<Extended>::denorm_min()),
            "3,6\u00B710\u207B\u2074\u2079\u2075\u00B9 m");
  EXPECT_EQ(MetreText(std::numeric_limits<Extended>::min()),
            "3,4\u00B710\u207B\u2074\u2079\u00B3\u00B2 m");
  EXPECT_EQ(MetreText(-0.0L), "0,00 m");
}

}  // namespace
}  // namespace drahtolin
