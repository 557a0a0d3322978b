#include "objectfile/RealText.h"

#include <cmath>

#include "arith/FpuEnvironment.h"
#include "arith/Pow10.h"

namespace drahtolin {
namespace {

constexpr int SignificantDigits = 15;
constexpr std::int64_t TenPow18 = 1000000000000000000;

// The power-of-two exponent of a non-negative value: its exponent field minus the bias, so
// -16383 for every subnormal.
int BinaryExponent(Extended v) {
  return (BitsOf(v).SignExponent & 0x7FFF) - 16383;
}

// floor(e * log10(2)) with log10(2) to 16 bits; the shift of a negative product rounds towards
// minus infinity, as the floor needs.
int DecimalExponentEstimate(int e) {
  return (e * 19728) >> 16;
}

// Rounds to an integer in the current rounding mode (to nearest, ties to even, under the
// guard) with one x87 store; P < 1.6e18 always fits.
std::int64_t RoundToInteger(Extended p) {
  std::int64_t n;
  asm("fistpll %0" : "=m"(n) : "t"(p) : "st");
  return n;
}

}  // namespace

TRealText FormatReal(Extended value) {
  TFpuEnvironmentGuard guard;
  TRealText text;
  text.Chars[0] = std::signbit(value) ? '-' : ' ';

  // The geometry raises before a non-finite value can arise; should one come here all the
  // same, it gets a readable text rather than a normalisation loop that never ends.
  Extended v = std::fabs(value);
  if (!std::isfinite(v)) {
    const char* word = std::isinf(v) ? "INF" : "NAN";
    for (int i = 1; i < TRealText::Length; ++i) {
      text.Chars[i] = i <= 3 ? word[i - 1] : ' ';
    }
    return text;
  }

  // Bring v into [1, 16) by powers of ten; E counts them.
  int exponent = 0;
  if (v != 0) {
    for (;;) {
      const int k = DecimalExponentEstimate(BinaryExponent(v));
      if (k == 0) {
        break;
      }
      v = ScalePow10(v, -k);
      exponent += k;
    }
  }

  // Nineteen digits of v * 10^17: a lead digit 0 or 1, then eighteen.
  const Extended p = v * 1e17L;
  std::int64_t n = RoundToInteger(p);
  char digits[19];
  digits[0] = '0';
  if (n >= TenPow18) {
    digits[0] = '1';
    n -= TenPow18;
  }
  std::uint64_t rest = static_cast<std::uint64_t>(n);
  for (int i = 18; i >= 1; --i) {
    digits[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }

  // Fifteen significant digits from the first non-zero lead, then the guard digit.
  const char* significant = digits;
  if (digits[0] == '0') {
    significant = digits + 1;
  } else {
    exponent += 1;
  }
  char kept[SignificantDigits];
  for (int i = 0; i < SignificantDigits; ++i) {
    kept[i] = significant[i];
  }
  // Half up on the guard digit alone; the digits after it play no part.
  if (significant[SignificantDigits] >= '5') {
    int i = SignificantDigits - 1;
    while (i >= 0 && kept[i] == '9') {
      kept[i] = '0';
      --i;
    }
    if (i >= 0) {
      ++kept[i];
    } else {
      kept[0] = '1';
      exponent += 1;
    }
  }

  text.Chars[1] = kept[0];
  text.Chars[2] = '.';
  for (int i = 1; i < SignificantDigits; ++i) {
    text.Chars[2 + i] = kept[i];
  }
  text.Chars[17] = 'E';
  text.Chars[18] = exponent >= 0 ? '+' : '-';
  unsigned magnitude = static_cast<unsigned>(exponent >= 0 ? exponent : -exponent);
  for (int i = 22; i >= 19; --i) {
    text.Chars[i] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  return text;
}

TIntegerText FormatInteger(std::int32_t value) {
  // Unsigned, so that -2147483648 has a magnitude.
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  char reversed[10];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);

  TIntegerText text;
  text.Length = 0;
  if (value < 0) {
    text.Chars[text.Length++] = '-';
  }
  while (count > 0) {
    text.Chars[text.Length++] = reversed[--count];
  }
  return text;
}

}  // namespace drahtolin
