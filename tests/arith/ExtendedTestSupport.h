#pragma once

// What the tests need of extended values beyond the number core's own operations, the same
// for the x87's long double and for our own type: the sign bit, neighbours, exact powers of
// two, a value that the compiler cannot fold, and the C library's long double for strtold and
// printf as references. The C library's long double is the x87 format on x86 and binary128
// on 64-bit ARM; every x87 value is a binary128 value, so the way there is exact.
#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "arith/ExtendedReal.h"

namespace drahtolin::test {

inline bool SignBit(Extended value) {
  return (BitsOf(value).SignExponent & 0x8000) != 0;
}

// As std::nextafter: the next value from `from` towards `to`, subnormals and infinities
// included, stepped on the bits.
inline Extended NextAfter(Extended from, Extended to) {
  constexpr std::uint64_t integerBit = 1ull << 63;
  if (from != from || to != to || from == to) {
    return from == to ? to : from + to;
  }
  const TExtendedBits bits = BitsOf(from);
  const int sign = bits.SignExponent & 0x8000;
  int field = bits.SignExponent & 0x7FFF;
  std::uint64_t significand = bits.Significand;
  if (field == 0 && significand == 0) {
    return FromBits(to < from ? 0x8000 : 0, 1);
  }
  if ((from < to) == (sign == 0)) {  // away from zero
    if (significand == ~0ull) {
      significand = integerBit;  // the next binade; past the largest finite value, infinity
      ++field;
    } else if (++significand == integerBit && field == 0) {
      field = 1;  // the largest subnormal steps to the smallest normal value
    }
  } else if (field == 0x7FFF) {
    field = 0x7FFE;
    significand = ~0ull;
  } else if (significand == integerBit && field > 0) {
    --field;
    significand = field == 0 ? integerBit - 1 : ~0ull;
  } else {
    --significand;
  }
  return FromBits(static_cast<std::uint16_t>(sign | field), significand);
}

// value * 2^exponent, exact where the result is normal (-16382 <= exponent <= 16383).
inline Extended ScaleByPowerOfTwo(Extended value, int exponent) {
  return value * FromBits(static_cast<std::uint16_t>(16383 + exponent), 1ull << 63);
}

// The value unchanged, but unknown to the compiler: what is computed from it is computed at
// run time, on the x87 under whatever state the test has set.
inline Extended AtRunTime(Extended value) {
  asm volatile("" : "+m"(value));
  return value;
}

#if LDBL_MANT_DIG == 64

// The x87's ten bytes in and out of the C library's long double.
inline long double X87LongDouble(std::uint16_t signExponent, std::uint64_t significand) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

inline TExtendedBits X87Bits(long double value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  TExtendedBits bits;
  std::memcpy(&bits.Significand, bytes, 8);
  std::memcpy(&bits.SignExponent, bytes + 8, 2);
  return bits;
}

#endif

// The C library's long double of the same value, for printf.
inline long double ToLongDouble(Extended value) {
  const TExtendedBits bits = BitsOf(value);
#if LDBL_MANT_DIG == 64
  return X87LongDouble(bits.SignExponent, bits.Significand);
#elif LDBL_MANT_DIG == 113
  // The same sign and exponent field; the fraction is the significand without its integer
  // bit (a subnormal's has none), 49 places up.
  const unsigned __int128 fraction = bits.Significand & ~(1ull << 63);
  return __builtin_bit_cast(
      long double, static_cast<unsigned __int128>(bits.SignExponent) << 112 | fraction << 49);
#else
#error "no conversion to this long double format"
#endif
}

// glibc's strtold, correctly rounded to the extended value nearest to the text.
inline Extended NearestByStrtold(const char* text, char** end = nullptr) {
#if LDBL_MANT_DIG == 64
  const TExtendedBits bits = X87Bits(std::strtold(text, end));
  return FromBits(bits.SignExponent, bits.Significand);
#elif LDBL_MANT_DIG == 113
  // Binary128 has 49 more bits than the extended format: a text rounded to it directly and
  // then to 64 bits could be rounded twice. Truncated towards zero instead, and compared with
  // the upward and downward results to see whether anything was lost, it rounds once.
  const int rounding = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  const long double truncated = std::strtold(text, end);
  std::fesetround(FE_UPWARD);
  const long double upward = std::strtold(text, nullptr);
  std::fesetround(FE_DOWNWARD);
  const long double downward = std::strtold(text, nullptr);
  std::fesetround(rounding);
  return TSoftExtended::FromBinary128(__builtin_bit_cast(unsigned __int128, truncated),
                                      upward != downward);
#else
#error "no strtold reference for this long double format"
#endif
}

}  // namespace drahtolin::test
