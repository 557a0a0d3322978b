#include "objectfile/RealText.h"

#include <array>
#include <cmath>

#include "arith/FpuEnvironment.h"
#include "objectfile/RealTextScaling.h"

namespace drahtolin {
namespace {

constexpr std::uint64_t TenPow14 = 100000000000000;
constexpr std::uint64_t TenPow15 = 1000000000000000;
constexpr std::uint64_t TenPow18 = 1000000000000000000;

// "00" to "99": two digits per division, half the dependent divisions of one digit each.
constexpr auto DigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

void WritePair(char* out, unsigned value) {
  out[0] = DigitPairs[2 * value];
  out[1] = DigitPairs[2 * value + 1];
}

// The four digits of value < 10^4, with leading zeros.
void WriteFourDigits(char* out, unsigned value) {
  WritePair(out, value / 100);
  WritePair(out + 2, value % 100);
}

// The eight digits of value < 10^8, with leading zeros.
void WriteEightDigits(char* out, std::uint32_t value) {
  WriteFourDigits(out, value / 10000);
  WriteFourDigits(out + 4, value % 10000);
}

// Steps 4 to 6 from N and E.
TRealText TextOf(bool negative, TScaledDigits scaled) {
  // Step 4: select. N's nineteen digits D[0..18] have D[0] = 1 exactly when N >= 10^18; the
  // fifteen kept digits K and the guard digit G after them are then D[0..15] = N / 1000, with
  // one more power of ten, and D[1..16] = N / 100 otherwise.
  int exponent = scaled.Exponent;
  std::uint64_t keptAndGuard;
  if (scaled.N >= TenPow18) {
    keptAndGuard = scaled.N / 1000;
    ++exponent;
  } else {
    keptAndGuard = scaled.N / 100;
  }
  std::uint64_t kept = keptAndGuard / 10;
  const unsigned guardDigit = static_cast<unsigned>(keptAndGuard % 10);

  // Step 5: half up on the guard digit alone; the digits after it play no part. Fifteen
  // nines carry into a sixteenth digit: "1" and fourteen zeros, one power of ten up.
  if (guardDigit >= 5) {
    ++kept;
    if (kept == TenPow15) {
      kept = TenPow14;
      ++exponent;
    }
  }

  // Step 6: the text. K < 10^15 written as sixteen digits has a leading "0" to skip.
  char digits[16];
  WriteEightDigits(digits, static_cast<std::uint32_t>(kept / 100000000));
  WriteEightDigits(digits + 8, static_cast<std::uint32_t>(kept % 100000000));
  TRealText text;
  text.Chars[0] = negative ? '-' : ' ';
  text.Chars[1] = digits[1];
  text.Chars[2] = '.';
  for (int i = 2; i < 16; ++i) {
    text.Chars[1 + i] = digits[i];
  }
  text.Chars[17] = 'E';
  text.Chars[18] = exponent >= 0 ? '+' : '-';
  // Finite values need four digits: the exponents run from -4951 to +4932.
  WriteFourDigits(text.Chars + 19, static_cast<unsigned>(exponent >= 0 ? exponent : -exponent));
  return text;
}

// The geometry raises before a non-finite value can arise; should one come here all the
// same, it gets a readable text rather than a normalisation loop that never ends.
TRealText NonFiniteText(bool negative, Extended magnitude) {
  TRealText text;
  text.Chars[0] = negative ? '-' : ' ';
  const char* word = std::isinf(magnitude) ? "INF" : "NAN";
  for (int i = 1; i < TRealText::Length; ++i) {
    text.Chars[i] = i <= 3 ? word[i - 1] : ' ';
  }
  return text;
}

// The values the integers do not cover: under the guard, as the steps are written.
[[gnu::noinline]] TRealText FormatOnTheFpu(bool negative, Extended value) {
  const TFpuEnvironmentGuard guard;
  const Extended magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) {
    return NonFiniteText(negative, magnitude);
  }
  return TextOf(negative, ScaleOnTheFpu(magnitude));
}

}  // namespace

// Step 1, the sign, comes from the bits. The values the geometry writes take the integer
// path, which raises no FPU flag and so leaves the caller's environment alone without a
// guard; clearing the inexact flag afterwards would cost more than the whole text.
TRealText FormatReal(Extended value) {
  const TExtendedBits bits = BitsOf(value);
  const bool negative = (bits.SignExponent & 0x8000) != 0;
  TScaledDigits scaled;
  if (ScaleInIntegers({bits.Significand, static_cast<std::uint16_t>(bits.SignExponent & 0x7FFF)},
                      scaled)) {
    return TextOf(negative, scaled);
  }
  return FormatOnTheFpu(negative, value);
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
