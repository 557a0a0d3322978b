#include "arith/Pow10InIntegers.h"

#include <array>
#include <cstdint>

namespace drahtolin {
namespace {

constexpr int ExponentBias = 16383;
constexpr int MaxFiniteField = 0x7FFE;
constexpr std::uint64_t IntegerBit = 1ull << 63;

using TWide = unsigned __int128;

// 5^n for n = 0..27: 10^n = 5^n * 2^n, and the power of two only moves the exponent.
constexpr auto PowersOfFive = [] {
  std::array<std::uint64_t, MaxIntegerScaleUp + 1> table{};
  table[0] = 1;
  for (std::size_t n = 1; n < table.size(); ++n) {
    table[n] = table[n - 1] * 5;
  }
  return table;
}();
static_assert(PowersOfFive[MaxIntegerScaleUp] < IntegerBit, "5^27 must fit below 2^63");

// value * 10^n for 1 <= n <= 27. With value = m * 2^(f - bias - 63), m in [2^63, 2^64), the
// exact product is P * 2^(f - bias - 63 + n) with P = m * 5^n. Since 5 <= 5^n < 2^63, P lies
// in [5 * 2^63, 2^127): its high word is 2 or more, so P has 66 to 127 bits, and dropping the
// lowest drop = 64 - clz(high) of them (2 to 63) leaves the 64-bit significand.
bool Multiply(TExtendedBits& value, int n) {
  const TWide product = TWide(value.Significand) * PowersOfFive[static_cast<std::size_t>(n)];
  const std::uint64_t high = static_cast<std::uint64_t>(product >> 64);
  const int drop = 64 - __builtin_clzll(high);
  std::uint64_t significand = static_cast<std::uint64_t>(product >> drop);
  const std::uint64_t rest = static_cast<std::uint64_t>(product) & ((1ull << drop) - 1);
  const std::uint64_t half = 1ull << (drop - 1);
  int field = (value.SignExponent & 0x7FFF) + n + drop;
  // To nearest, ties to even, as the FPU rounds the exact product.
  if (rest > half || (rest == half && (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {  // 2^64 - 1 rounded up: 2^64 is 2^63 one binade up
      significand = IntegerBit;
      ++field;
    }
  }
  if (field > MaxFiniteField) {
    return false;  // the FPU would overflow
  }
  value = {significand, static_cast<std::uint16_t>(field)};
  return true;
}

// value / 10^k for 1 <= k <= 19: (m / 10^k) * 2^(f - bias - 63). The quotient helper rounds
// m / 10^k once, to nearest; the power of two moves only the exponent, so the result is the
// FPU's correctly rounded quotient wherever that is normal. A result that ends at exactly
// 2^-16382 from an exact quotient just below it is no exception: the FPU rounds such a tiny
// quotient on the grid of the subnormals, whose spacing (2^-16445) is that of the lowest normal
// binade, and gets the same value. Below that it would denormalise.
bool Divide(TExtendedBits& value, int k) {
  const TExtendedBits quotient = NearestQuotientBitsByPowerOfTen(value.Significand, k);
  const int field = quotient.SignExponent + (value.SignExponent & 0x7FFF) - ExponentBias - 63;
  if (field < 1) {
    return false;
  }
  value = {quotient.Significand, static_cast<std::uint16_t>(field)};
  return true;
}

}  // namespace

bool ScalePow10InIntegers(TExtendedBits& value, int n) {
  const int field = value.SignExponent;  // the sign bit must be clear as well
  if (field < 1 || field > MaxFiniteField || (value.Significand & IntegerBit) == 0) {
    return false;
  }
  if (n == 0) {
    return true;
  }
  if (n > 0) {
    return n <= MaxIntegerScaleUp && Multiply(value, n);
  }
  return n >= -MaxIntegerScaleDown && Divide(value, -n);
}

}  // namespace drahtolin
