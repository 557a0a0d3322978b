#pragma once

#include <cfloat>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace drahtolin {

// The x87 80-bit extended format computed in integers, for machines whose long double is
// another format (64-bit ARM, WebAssembly). No library packaged for Debian or npm computes
// this format, so this one is ours. Each operation gives the bits the x87 gives under the
// control word the FPU guard sets: 64-bit precision, round to nearest with ties to even, all
// exceptions masked (gradual underflow, overflow to infinity, the default NaN for invalid
// operations). Only what the number core needs is here; the x87 itself is the reference
// that tests/arith checks every operation against.
// Clang before 16 leaves a consteval call in a default member initializer for run time and
// then misses its definition (Emscripten 3.1.6 ships clang 14); there it is constexpr, and
// g++ keeps the guard.
#if defined(__clang__) && __clang_major__ < 16
#define DRAHTOLIN_LITERAL_EVAL constexpr
#else
#define DRAHTOLIN_LITERAL_EVAL consteval
#endif

class TSoftExtended {
 public:
  constexpr TSoftExtended() = default;
  // From a literal only, at compile time: where long double is the x87 format its bits are
  // taken as they are, where it is the 128-bit format it is rounded once to 64 bits. consteval
  // keeps a long double computed at run time (another format's arithmetic) from slipping in.
  DRAHTOLIN_LITERAL_EVAL TSoftExtended(long double literal);  // NOLINT: literals convert implicitly
  template <std::integral TInteger>
  explicit TSoftExtended(TInteger integer)
      : TSoftExtended(std::is_signed_v<TInteger>
                          ? FromInteger(static_cast<std::int64_t>(integer))
                          : FromUnsigned(static_cast<std::uint64_t>(integer))) {}
  static constexpr TSoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    TSoftExtended value;
    value.signExponent_ = signExponent;
    value.significand_ = significand;
    return value;
  }
  // A binary128 value (the same sign and 15-bit exponent, a 112-bit fraction) rounded to the
  // 64-bit significand, to nearest with ties to even, a carry raising the exponent. inexact
  // says that bits is a value truncated towards zero with more below it, so that no tie is one.
  static constexpr TSoftExtended FromBinary128(unsigned __int128 bits, bool inexact);
  static TSoftExtended FromInteger(std::int64_t integer);
  static TSoftExtended FromUnsigned(std::uint64_t integer);
  static TSoftExtended FromDouble(double number);

  constexpr std::uint16_t SignExponent() const { return signExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }
  // Rounded to nearest, ties to even, as an x87 store to a double.
  double ToDouble() const;
  explicit operator double() const { return ToDouble(); }

  // As std::ilogb: the exponent of the leading bit, also of a subnormal.
  int BinaryExponent() const;
  // As std::llround: to the nearest integer, halves away from zero; |value| < 2^63.
  std::int64_t RoundHalfAwayFromZero() const;

  bool IsNaN() const;
  bool IsInfinity() const;
  bool IsZero() const;
  constexpr bool IsNegative() const { return (signExponent_ & 0x8000) != 0; }

  friend TSoftExtended operator+(TSoftExtended a, TSoftExtended b);
  friend TSoftExtended operator-(TSoftExtended a, TSoftExtended b);
  friend TSoftExtended operator*(TSoftExtended a, TSoftExtended b);
  friend TSoftExtended operator/(TSoftExtended a, TSoftExtended b);
  // Exact: flips the sign bit, also of zeros and NaNs.
  friend constexpr TSoftExtended operator-(TSoftExtended a) {
    return FromBits(static_cast<std::uint16_t>(a.signExponent_ ^ 0x8000), a.significand_);
  }

  // IEEE comparisons: a NaN is unordered, and the two zeros are equal.
  friend bool operator==(TSoftExtended a, TSoftExtended b);
  friend bool operator<(TSoftExtended a, TSoftExtended b);
  friend bool operator!=(TSoftExtended a, TSoftExtended b) { return !(a == b); }
  friend bool operator>(TSoftExtended a, TSoftExtended b) { return b < a; }
  friend bool operator<=(TSoftExtended a, TSoftExtended b) { return a < b || a == b; }
  friend bool operator>=(TSoftExtended a, TSoftExtended b) { return b < a || a == b; }

 private:
  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

constexpr TSoftExtended TSoftExtended::FromBinary128(unsigned __int128 bits, bool inexact) {
  std::uint16_t signExponent = static_cast<std::uint16_t>(bits >> 112);
  const unsigned __int128 fraction = bits & ((static_cast<unsigned __int128>(1) << 112) - 1);
  const bool normal = (signExponent & 0x7FFF) != 0;
  const unsigned __int128 full = fraction | (normal ? static_cast<unsigned __int128>(1) << 112 : 0);
  std::uint64_t significand = static_cast<std::uint64_t>(full >> 49);
  const unsigned __int128 lost = full & ((static_cast<unsigned __int128>(1) << 49) - 1);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << 48;
  if ((signExponent & 0x7FFF) == 0x7FFF) {
    significand |= 1ull << 63;  // infinity or NaN keep their class
    if (fraction != 0) {
      significand |= 1ull << 62;
    }
  } else if (lost > half || (lost == half && (inexact || (significand & 1) != 0))) {
    ++significand;
    if (significand == 0) {
      significand = 1ull << 63;
      ++signExponent;
    } else if (!normal && (significand >> 63) != 0) {
      ++signExponent;
    }
  }
  return FromBits(signExponent, significand);
}

DRAHTOLIN_LITERAL_EVAL TSoftExtended::TSoftExtended(long double literal) {
#if LDBL_MANT_DIG == 64
  struct TX87Layout {
    std::uint64_t Significand;
    std::uint16_t SignExponent;
    unsigned char Padding[sizeof(long double) - 10];
  };
  const TX87Layout bits = __builtin_bit_cast(TX87Layout, literal);
  significand_ = bits.Significand;
  signExponent_ = bits.SignExponent;
#elif LDBL_MANT_DIG == 113
  *this = FromBinary128(__builtin_bit_cast(unsigned __int128, literal), false);
#else
#error "no conversion of this long double format's literals"
#endif
}

}  // namespace drahtolin

// The x87 format's limits, as std::numeric_limits<long double> gives them on x86: without this
// the primary template would quietly answer zero for every one of them.
template <>
class std::numeric_limits<drahtolin::TSoftExtended> {
  using T = drahtolin::TSoftExtended;

 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool is_iec559 = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr float_denorm_style has_denorm = denorm_present;
  static constexpr float_round_style round_style = round_to_nearest;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr T min() noexcept { return T::FromBits(0x0001, 0x8000000000000000ull); }
  static constexpr T max() noexcept { return T::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFFull); }
  static constexpr T lowest() noexcept { return T::FromBits(0xFFFE, 0xFFFFFFFFFFFFFFFFull); }
  static constexpr T epsilon() noexcept { return T::FromBits(0x3FC0, 0x8000000000000000ull); }
  static constexpr T denorm_min() noexcept { return T::FromBits(0x0000, 1); }
  static constexpr T infinity() noexcept { return T::FromBits(0x7FFF, 0x8000000000000000ull); }
  static constexpr T quiet_NaN() noexcept { return T::FromBits(0x7FFF, 0xC000000000000000ull); }
};
