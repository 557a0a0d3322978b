#include "drawing/MetreText.h"

#include <cmath>
#include <cstdint>

#include "arith/FpuEnvironment.h"
#include "arith/Pow10.h"

namespace drahtolin {

namespace {

constexpr const char* Minus = "\u2212";
// Lengths below 10^5 m are written to the centimetre: at most 99999,99 m.
constexpr Extended FixedLimit = 100000.0L;
constexpr std::int64_t FixedCentsLimit = 10000000;

// The superscript forms of "0" to "9".
constexpr const char* SuperscriptDigits[10] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                               "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};

std::string Superscript(int exponent) {
  std::string text = exponent < 0 ? "\u207B" : "";
  const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  for (const char digit : digits) {
    text += SuperscriptDigits[digit - '0'];
  }
  return text;
}

// "4,50" for 450 cents.
std::string FixedText(std::int64_t cents) {
  const std::int64_t rest = cents % 100;
  return std::to_string(cents / 100) + ',' + static_cast<char>('0' + rest / 10) +
         static_cast<char>('0' + rest % 10);
}

// Two significant digits and the power of ten: m = d.d * 10^e, 1 <= d.d < 10. The exponent
// starts from the binary one (e2 * log10 2, the 16-bit constant of the real text form) and is
// corrected by comparing the scaled value with 1 and 10, so a power-of-ten scaling error at
// the edges only moves it by one and never writes "10,0".
std::string ScientificText(Extended magnitude) {
  const int binaryExponent = BinaryExponentOf(magnitude);
  // Floor division: arithmetic right shift of a negative product rounds towards -infinity.
  int exponent = static_cast<int>((static_cast<std::int64_t>(binaryExponent) * 19728) >> 16);
  Extended scaled = ScalePow10(magnitude, -exponent);
  while (scaled >= 10) {
    scaled = ScalePow10(magnitude, -(++exponent));
  }
  while (scaled < 1) {
    scaled = ScalePow10(magnitude, -(--exponent));
  }
  std::int64_t digits = RoundHalfAwayFromZero(scaled * 10);
  if (digits >= 100) {
    digits = 10;
    ++exponent;
  }
  return std::to_string(digits / 10) + ',' + static_cast<char>('0' + digits % 10) + "\u00B7" +
         "10" + Superscript(exponent);
}

}  // namespace

std::string MetreText(Extended metres) {
  const TFpuEnvironmentGuard fpuEnvironment;
  if (metres == 0) {
    return "0,00 m";
  }
  const Extended magnitude = Magnitude(metres);
  const std::string sign = metres < 0 ? Minus : "";
  if (magnitude < FixedLimit) {
    const std::int64_t cents = RoundHalfAwayFromZero(magnitude * 100);
    // A length that rounds up to 10^5 m goes on to the power of ten as well.
    if (cents != 0 && cents < FixedCentsLimit) {
      return sign + FixedText(cents) + " m";
    }
  }
  return sign + ScientificText(magnitude) + " m";
}

std::string StaggerText(Extended metres) {
  return (metres > 0 ? "+" : "") + MetreText(metres);
}

}  // namespace drahtolin
