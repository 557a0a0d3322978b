#include "objectfile/RealText.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "arith/FpuEnvironment.h"
#include "objectfile/RealTextScaling.h"

namespace drahtolin {
namespace {

constexpr std::uint64_t TenPow14 = 100000000000000;
constexpr std::uint64_t TenPow15 = 1000000000000000;
constexpr std::uint64_t TenPow18 = 1000000000000000000;

static_assert(std::endian::native == std::endian::little, "the digit lanes are laid out low first");

// The eight decimal digits of value < 10^8, leading zeros included, as eight ASCII bytes in
// one word: lanes of the word are split in parallel, so no digit waits for the one before it.
// Each step's bounds:
// 1. value = 10^4 q + r with q, r < 10^4: lanes of 32 bits, q in the low one (written first).
// 2. Per 32-bit lane t < 10^4, t / 100 = floor(t * 5243 / 2^19): 5243 / 2^19 exceeds 1/100 by
//    less than 2.3e-7, so t * 5243 / 2^19 exceeds t / 100 by less than 0.0023, while the
//    fraction of t / 100 is at most 0.99. The products (below 2^26) stay inside their lanes,
//    and the high lane's is a multiple of 2^32, so the shift brings no bits across; 7 bits
//    hold a quotient below 100. Then each lane becomes t / 100 + (t mod 100) * 2^16.
// 3. Per 16-bit lane u < 100, u / 10 = floor(u * 103 / 2^10): 103 / 2^10 exceeds 1/10 by less
//    than 6e-4, so the excess stays below 0.06 against a fraction of at most 0.9. The products
//    (below 2^14) stay inside their lanes, each above the lowest a multiple of 2^16 >= 2^10;
//    4 bits hold a digit. Then each lane becomes u / 10 + (u mod 10) * 2^8.
// 4. Each byte is now one digit; "0" is 0x30.
std::uint64_t EightDigits(std::uint32_t value) {
  const std::uint64_t fours = (std::uint64_t{value % 10000} << 32) | (value / 10000);
  const std::uint64_t hundreds = ((fours * 5243) >> 19) & 0x0000007F0000007Full;
  const std::uint64_t twos = (fours << 16) + hundreds * (1 - (100ull << 16));
  const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000Full;
  const std::uint64_t ones = (twos << 8) + tens * (1 - (10ull << 8));
  return ones | 0x3030303030303030ull;
}

// Steps 4 to 6 (listed in objectfile/RealText.h) from N and E, into the 23 characters at out.
void WriteText(bool negative, TScaledDigits scaled, char* out) {
  // Step 4: select. N's nineteen digits D[0..18] have D[0] = 1 exactly when N >= 10^18; the
  // fifteen kept digits K are then D[0..14] = N / 10^4, the guard digit G the last digit of
  // D[0..15] = N / 1000, and the exponent one more; otherwise K = D[1..15] = N / 1000 and G
  // the last digit of D[1..16] = N / 100. The three quotients of N are worked out side by
  // side and the pair chosen without a branch: the lead digit follows the value.
  const bool leadOne = scaled.N >= TenPow18;
  const std::uint64_t byHundred = scaled.N / 100;
  const std::uint64_t byThousand = scaled.N / 1000;
  const std::uint64_t byTenThousand = scaled.N / 10000;
  std::uint64_t kept = leadOne ? byTenThousand : byThousand;
  const std::uint64_t keptAndGuard = leadOne ? byThousand : byHundred;
  const std::uint64_t guardDigit = keptAndGuard - kept * 10;
  int exponent = scaled.Exponent + (leadOne ? 1 : 0);

  // Step 5: half up on the guard digit alone; the digits after it play no part. Fifteen
  // nines carry into a sixteenth digit: "1" and fourteen zeros, one power of ten up.
  kept += guardDigit >= 5 ? 1 : 0;
  if (kept == TenPow15) {
    kept = TenPow14;
    ++exponent;
  }

  // Step 6: the text. K < 10^15 as sixteen digits has a leading "0": the first significant
  // digit is byte 1 of the high eight, the other fourteen its bytes 2 to 7 and the low eight.
  const std::uint64_t high = EightDigits(static_cast<std::uint32_t>(kept / 100000000));
  const std::uint64_t low = EightDigits(static_cast<std::uint32_t>(kept % 100000000));
  const std::uint64_t highRest = high >> 16;
  out[0] = negative ? '-' : ' ';
  out[1] = static_cast<char>(high >> 8);
  out[2] = '.';
  std::memcpy(out + 3, &highRest, 6);
  std::memcpy(out + 9, &low, 8);
  out[17] = 'E';
  out[18] = exponent >= 0 ? '+' : '-';
  // Finite values need four digits: the exponents run from -4951 to +4932.
  const std::uint32_t exponentDigits = static_cast<std::uint32_t>(
      EightDigits(static_cast<std::uint32_t>(exponent >= 0 ? exponent : -exponent)) >> 32);
  std::memcpy(out + 19, &exponentDigits, 4);
}

// The geometry raises before a non-finite value can arise; should one come here all the
// same, it gets a readable text rather than a normalisation loop that never ends.
void WriteNonFiniteText(bool negative, Extended magnitude, char* out) {
  out[0] = negative ? '-' : ' ';
  const char* word = IsInfinite(magnitude) ? "INF" : "NAN";
  for (int i = 1; i < TRealText::Length; ++i) {
    out[i] = i <= 3 ? word[i - 1] : ' ';
  }
}

// The values the integers do not cover: under the guard, as the steps are written.
[[gnu::noinline]] void FormatOnTheFpu(bool negative, Extended value, char* out) {
  const TFpuEnvironmentGuard guard;
  const Extended magnitude = Magnitude(value);
  if (!IsFinite(magnitude)) {
    WriteNonFiniteText(negative, magnitude, out);
    return;
  }
  WriteText(negative, ScaleOnTheFpu(magnitude), out);
}

}  // namespace

// Step 1, the sign, comes from the bits. The values the geometry writes take the integer
// path, which raises no FPU flag and so leaves the caller's environment alone without a
// guard; clearing the inexact flag afterwards would cost more than the whole text.
void FormatRealTo(Extended value, char* out) {
  const TExtendedBits bits = BitsOf(value);
  const bool negative = (bits.SignExponent & 0x8000) != 0;
  TScaledDigits scaled;
  if (ScaleInIntegers({bits.Significand, static_cast<std::uint16_t>(bits.SignExponent & 0x7FFF)},
                      scaled)) {
    WriteText(negative, scaled, out);
    return;
  }
  FormatOnTheFpu(negative, value, out);
}

TRealText FormatReal(Extended value) {
  TRealText text;
  FormatRealTo(value, text.Chars);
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
