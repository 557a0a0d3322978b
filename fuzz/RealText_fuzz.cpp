// Fuzzes the real text form on raw 80-bit patterns: bytes 0-7 are the significand, 8-9 the
// sign and exponent (little-endian, as the x87 stores them; a shorter input is filled with
// zeros), byte 10 picks a caller's floating-point environment. Every pattern gives a text;
// a finite one gives the exact shape, its sign, and a text that strtold and our own
// conversion read back within the text's precision.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "generator/DecimalParsing.h"
#include "objectfile/RealText.h"
#include "tests/arith/FpuTestSupport.h"

namespace drahtolin::fuzz {
namespace {

// How far the text may lie from the value. Let u be the UnitRoundoff and s = 2^-16445 the
// step of the subnormals.
//
// 1. FormatReal brings |x| into [1, 16) by ScalePow10 passes; k = floor(e * 19728 / 2^16) is
//    within one of e * log10(2) (19728 / 2^16 is log10(2) to 1.5e-5 relative, and |e| is at
//    most 16383), so the first pass leaves v in [0.84, 24). For a subnormal (e = -16383
//    whatever its value) it leaves v in [3.6e-19, 3.4), and a second pass, by 10^19 at the
//    most, brings that into [0.99, 20). One pass more, by 10, ends in [1, 16). The first
//    pass takes three table entries and three roundings (for a subnormal its first step
//    multiplies by the exact 10^4 and is exact while the product stays subnormal, an integer
//    multiple of s below 2^63 s); the later ones scale by exact table entries, one rounding
//    each. So v is |x| * 10^-E within a relative 8u, and P = v * 10^17 within 9u.
// 2. N = P rounded to an integer adds at most 0.5, relative 5e-18 as P >= 10^17.
// 3. Keeping 15 digits of N, half up on the guard digit, moves N by at most half a unit of
//    the 15th digit: 0.5 * 10^s' for an N of at least 10^(14 + s') (s' = 3 or 4), relative
//    5e-15. The fifteen nines that carry to "1" and fourteen zeros keep this.
// So the text lies within 5e-15 + 5e-18 + 9u < 5.006e-15 of |x|, relative.
// 4. strtold rounds that text once: u relative, or s/2 among the subnormals. Our conversion
//    gathers the 15 digits exactly and scales with three table entries and three roundings,
//    6u relative; its quotients stay above 10^-497 until the last step, so only that one
//    can round among the subnormals, adding s/2.
// Read back, the value is within 5.006e-15 + 6u (1 + 5e-15) < 5.01e-15 relative of |x|,
// plus s/2.
constexpr Extended RelativeBound = 5.01e-15L;

// Sign or space, digit, ".", 14 digits, "E", sign, 4 digits; a first digit other than "0"
// unless the value is zero, and then the exponent +0000.
bool HasRealTextShape(const TRealText& text, bool zero) {
  const char* c = text.Chars;
  if ((c[0] != ' ' && c[0] != '-') || c[2] != '.' || c[17] != 'E' ||
      (c[18] != '+' && c[18] != '-')) {
    return false;
  }
  for (int i = 1; i < TRealText::Length; ++i) {
    if (i != 2 && i != 17 && i != 18 && !IsDigit(c[i])) {
      return false;
    }
  }
  const std::string rest(c + 1, TRealText::Length - 1);
  if (zero) {
    return rest == "0.00000000000000E+0000";
  }
  const int magnitude =
      (c[19] - '0') * 1000 + (c[20] - '0') * 100 + (c[21] - '0') * 10 + (c[22] - '0');
  const int exponent = c[18] == '-' ? -magnitude : magnitude;
  return c[1] != '0' && exponent >= -4951 && exponent <= 4932;
}

void CheckPattern(const unsigned char (&bytes)[10], unsigned environment) {
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  const Extended x = FromBits(signExponent, significand);

  // The same text in a caller's environment, which FormatReal leaves as it found it. Every
  // pattern must come back, the non-finite ones and the x87's invalid encodings too.
  const TRealText text = FormatReal(x);
  TRealText again{};
  test::TFpuState before{};
  test::TFpuState after{};
  test::RunInEnvironment(
      test::CallerEnvironments[environment % std::size(test::CallerEnvironments)],
      [&] { again = FormatReal(x); }, before, after);
  Check(before == after, "FormatReal leaves the caller's floating-point environment");
  Check(std::memcmp(text.Chars, again.Chars, TRealText::Length) == 0,
        "FormatReal gives the same text in every caller's environment");
  if (!std::isfinite(x)) {
    return;
  }

  Check(HasRealTextShape(text, x == 0), "a finite value gives the 23-character real text form");
  Check((text.Chars[0] == '-') == std::signbit(x), "the first character is the sign bit's");
  const TRealText negated = FormatReal(-x);
  Check(negated.Chars[0] != text.Chars[0] &&
            std::memcmp(negated.Chars + 1, text.Chars + 1, TRealText::Length - 1) == 0,
        "negation changes the sign character only");

  const std::string written(text.View());
  char* end = nullptr;
  const Extended byStrtold = std::strtold(written.c_str(), &end);
  Check(end == written.c_str() + written.size(), "strtold reads the whole real text");
  Check(std::signbit(byStrtold) == std::signbit(x) && IsNear(x, byStrtold, RelativeBound, 0.5L),
        "strtold reads the real text back within its 15 digits");
  Extended byParsing = 0;
  Check(ParseExtended(written, '.', byParsing), "our conversion reads the real text");
  Check(std::signbit(byParsing) == std::signbit(x) && IsNear(x, byParsing, RelativeBound, 0.5L),
        "our conversion reads the real text back within its 15 digits");
}

}  // namespace
}  // namespace drahtolin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char bytes[10] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  drahtolin::fuzz::CheckPattern(bytes, size > 10 ? data[10] : 0);
  return 0;
}
