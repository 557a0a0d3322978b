#include "arith/DecimalQuotient.h"

#include <array>

namespace drahtolin {
namespace {

constexpr std::uint64_t PowersOfTen[MaxIntegerQuotientPower + 1] = {
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
    1000000000000000000ull,
    10000000000000000000ull,
};

constexpr int ExponentBias = 16383;

using TWide = unsigned __int128;

// floor(2^128 / 10^p), split in halves, for dividing by multiplication: the hardware divide
// costs several times what the whole rest of a conversion does.
struct TReciprocal {
  std::uint64_t High;
  std::uint64_t Low;
};

constexpr TReciprocal ReciprocalOf(std::uint64_t d) {
  // 10^p with p >= 1 divides no power of two, so this floor equals floor(2^128 / d).
  const TWide reciprocal = ~TWide(0) / d;
  return {static_cast<std::uint64_t>(reciprocal >> 64), static_cast<std::uint64_t>(reciprocal)};
}

constexpr auto Reciprocals = [] {
  std::array<TReciprocal, MaxIntegerQuotientPower + 1> table{};
  for (int p = 1; p <= MaxIntegerQuotientPower; ++p) {
    table[static_cast<std::size_t>(p)] = ReciprocalOf(PowersOfTen[p]);
  }
  return table;
}();

std::uint64_t HighHalf(TWide value) {
  return static_cast<std::uint64_t>(value >> 64);
}

// x / d and its remainder for x < d * 2^64, given as high * 2^64 + low with one of the two
// zero. The product with the reciprocal falls short of the quotient by less than one, so the
// estimate is the quotient or one below it, which the remainder tells.
std::uint64_t Divide(std::uint64_t high, std::uint64_t low, int power, std::uint64_t& remainder) {
  const std::uint64_t d = PowersOfTen[power];
  const TReciprocal& r = Reciprocals[static_cast<std::size_t>(power)];
  std::uint64_t estimate;
  if (high == 0) {
    estimate = HighHalf(TWide(low) * r.High + HighHalf(TWide(low) * r.Low));
  } else {
    estimate = static_cast<std::uint64_t>(TWide(high) * r.High + HighHalf(TWide(high) * r.Low));
  }
  TWide rest = ((TWide(high) << 64) | low) - TWide(estimate) * d;
  if (rest >= d) {
    ++estimate;
    rest -= d;
  }
  remainder = static_cast<std::uint64_t>(rest);
  return estimate;
}

}  // namespace

TExtendedBits NearestQuotientBitsByPowerOfTen(std::uint64_t numerator, int power) {
  if (numerator == 0) {
    return {0, 0};
  }
  // floor(numerator * 2^128 / d) in three words by long division, and whether a remainder
  // is left. The quotient is at least 10^-19 * 2^128 > 2^64, so its leading bit lies in
  // the upper two words and at least 64 bits follow it: enough for the significand, the
  // rounding bit and the rest. With a non-zero integer part w2, the lowest word only tells
  // whether anything is left, which the remainder before it tells as well, so it is not
  // divided out.
  std::uint64_t w2 = numerator;
  std::uint64_t w1 = 0;
  std::uint64_t w0 = 0;
  std::uint64_t rest = 0;
  if (power != 0) {
    w2 = Divide(0, numerator, power, rest);
    w1 = Divide(rest, 0, power, rest);
    if (w2 == 0) {
      w0 = Divide(rest, 0, power, rest);
    }
  }
  const bool remainder = rest != 0;

  // Normalise so that the leading bit is the top bit of w2.
  int shift = 0;
  if (w2 == 0) {
    w2 = w1;
    w1 = w0;
    w0 = 0;
    shift = 64;
  }
  const int lead = __builtin_clzll(w2);
  if (lead != 0) {
    w2 = (w2 << lead) | (w1 >> (64 - lead));
    w1 = (w1 << lead) | (w0 >> (64 - lead));
    w0 <<= lead;
    shift += lead;
  }

  // w2 is the significand before rounding; the value is w2 * 2^-shift.
  std::uint64_t significand = w2;
  int biasedExponent = ExponentBias + 63 - shift;
  const bool roundBit = (w1 >> 63) != 0;
  const bool sticky = (w1 << 1) != 0 || w0 != 0 || remainder;
  if (roundBit && (sticky || (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {  // carried out of the top: 2^64 is 2^63 one binade up
      significand = 1ull << 63;
      ++biasedExponent;
    }
  }
  return {significand, static_cast<std::uint16_t>(biasedExponent)};
}

}  // namespace drahtolin
