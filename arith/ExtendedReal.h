#pragma once

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "arith/SoftExtended.h"

#ifndef DRAHTOLIN_SOFT_EXTENDED
// Every coordinate of the object file is computed in the x87 80-bit extended format; its bits
// decide the printed digits, so a narrower long double must not compile. Where long double is
// another format, DRAHTOLIN_SOFT_EXTENDED computes the x87's bits in integers instead.
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");
static_assert(LDBL_MAX_EXP == 16384, "long double must be the x87 80-bit extended format");
#endif

namespace drahtolin {

// The ten meaningful bytes of an extended value: 64-bit significand with explicit integer
// bit, then sign bit and 15-bit biased exponent.
struct TExtendedBits {
  std::uint64_t Significand;
  std::uint16_t SignExponent;

  bool operator==(const TExtendedBits&) const = default;
};

#ifdef DRAHTOLIN_SOFT_EXTENDED

using Extended = TSoftExtended;

inline TExtendedBits BitsOf(Extended value) {
  return {value.Significand(), value.SignExponent()};
}

inline Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
  return TSoftExtended::FromBits(signExponent, significand);
}

inline Extended Magnitude(Extended value) {
  return FromBits(value.SignExponent() & 0x7FFF, value.Significand());
}
inline bool IsInfinite(Extended value) {
  return value.IsInfinity();
}
inline int BinaryExponentOf(Extended value) {
  return value.BinaryExponent();
}
inline std::int64_t RoundHalfAwayFromZero(Extended value) {
  return value.RoundHalfAwayFromZero();
}
inline bool IsFinite(Extended value) {
  return !value.IsInfinity() && !value.IsNaN();
}

#else

using Extended = long double;

// Inline: an extended value crossing a call goes through memory as ten bytes, which costs
// the conversions that build their results from bits more than the building.
inline TExtendedBits BitsOf(Extended value) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &value, sizeof(Extended));
  TExtendedBits bits;
  std::memcpy(&bits.Significand, bytes, 8);
  std::memcpy(&bits.SignExponent, bytes + 8, 2);
  return bits;
}

inline Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  Extended value;
  std::memcpy(&value, bytes, sizeof(Extended));
  return value;
}

inline Extended Magnitude(Extended value) {
  return __builtin_fabsl(value);
}
inline bool IsInfinite(Extended value) {
  return __builtin_isinf(value);
}
// These two from the bits, by the integer code that computes them where long double is
// another format, not through ilogbl and llroundl: those are all that the number core takes
// from the C library's mathematics (libm), which a program then loads and links at each start.
// As std::ilogb, also for a zero, an infinity and a NaN.
inline int BinaryExponentOf(Extended value) {
  if (value == 0) {
    return FP_ILOGB0;
  }
  if (!__builtin_isfinite(value)) {
    return __builtin_isnan(value) ? FP_ILOGBNAN : INT_MAX;
  }
  const TExtendedBits bits = BitsOf(value);
  return TSoftExtended::FromBits(bits.SignExponent, bits.Significand).BinaryExponent();
}
// As std::llround; |value| < 2^63.
inline std::int64_t RoundHalfAwayFromZero(Extended value) {
  const TExtendedBits bits = BitsOf(value);
  return TSoftExtended::FromBits(bits.SignExponent, bits.Significand).RoundHalfAwayFromZero();
}
inline bool IsFinite(Extended value) {
  return __builtin_isfinite(value);
}

#endif

inline Extended ExtendedInfinity() {
  return FromBits(0x7FFF, 0x8000000000000000ull);
}

}  // namespace drahtolin
