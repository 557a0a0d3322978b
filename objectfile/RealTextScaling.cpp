#include "objectfile/RealTextScaling.h"

#include "arith/Pow10.h"
#include "arith/Pow10InIntegers.h"

namespace drahtolin {
namespace {

constexpr int ExponentBias = 16383;
constexpr int DigitsPower = 17;

// The power-of-two exponent of a non-negative value: its exponent field minus the bias, so
// -16383 for every subnormal.
int BinaryExponent(std::uint16_t signExponent) {
  return (signExponent & 0x7FFF) - ExponentBias;
}

// floor(e * log10(2)) with log10(2) to 16 bits; the shift of a negative product rounds towards
// minus infinity, as the floor needs. It is 0 exactly for e = 0..3, that is for v in [1, 16),
// where the normalisation stops.
int DecimalExponentEstimate(int e) {
  return (e * 19728) >> 16;
}

// P = round(v * 10^17) with v in [1, 16) lies in
// [10^17, 1.6e18], inside [2^56, 2^61): its binary exponent is 56 to 60, so the lowest 3 to 7
// bits of the significand are the fraction.
std::uint64_t RoundInIntegers(TExtendedBits p) {
  const int fractionBits = 63 - BinaryExponent(p.SignExponent);
  const std::uint64_t whole = p.Significand >> fractionBits;
  const std::uint64_t fraction = p.Significand & ((1ull << fractionBits) - 1);
  const std::uint64_t half = 1ull << (fractionBits - 1);
  const bool up = fraction > half || (fraction == half && (whole & 1) != 0);
  return whole + (up ? 1 : 0);
}

}  // namespace

bool ScaleInIntegers(TExtendedBits v, TScaledDigits& scaled) {
  if (v.SignExponent == 0 && v.Significand == 0) {
    scaled = {0, 0};
    return true;
  }
  // Step 2: normalise. Each step is ScalePow10(v, -k), which the integer scaling reproduces
  // for k from -27 to 19 and a normal v, and refuses otherwise (subnormal and unnormal
  // values, and those beyond 2^-89 and 2^67, whose first k is out of that range). The first
  // step leaves v below 20 and above 0.99, so at most one step by ten follows.
  int exponent = 0;
  for (;;) {
    const int k = DecimalExponentEstimate(BinaryExponent(v.SignExponent));
    if (k == 0) {
      break;
    }
    if (!ScalePow10InIntegers(v, -k)) {
      return false;
    }
    exponent += k;
  }
  // Step 3: P = v * 10^17 is ScalePow10(v, 17), one multiplication by the exact power; it
  // refuses only a v that was never normal (one in [1, 16) that needed no step).
  if (!ScalePow10InIntegers(v, DigitsPower)) {
    return false;
  }
  scaled = {RoundInIntegers(v), exponent};
  return true;
}

TScaledDigits ScaleOnTheFpu(Extended v) {
  // Zero has no P in [2^56, 2^61) to round.
  if (v == 0) {
    return {0, 0};
  }
  // Step 2: normalise into [1, 16).
  int exponent = 0;
  for (;;) {
    const int k = DecimalExponentEstimate(BinaryExponent(BitsOf(v).SignExponent));
    if (k == 0) {
      break;
    }
    v = ScalePow10(v, -k);
    exponent += k;
  }
  // Step 3: P = v * 10^17 rounded to extended, then to an integer.
  const Extended p = v * SmallPowersOfTen[DigitsPower];
  return {RoundInIntegers(BitsOf(p)), exponent};
}

}  // namespace drahtolin
