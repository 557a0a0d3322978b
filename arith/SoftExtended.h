#pragma once

#include <cstdint>

namespace drahtolin {

// The x87 80-bit extended format computed in integers, for machines whose long double is
// another format (64-bit ARM, WebAssembly). No library packaged for Debian or npm computes
// this format, so this one is ours. Each operation gives the bits the x87 gives under the
// control word the FPU guard sets: 64-bit precision, round to nearest with ties to even, all
// exceptions masked (gradual underflow, overflow to infinity, the default NaN for invalid
// operations). Only what the number core needs is here; the x87 itself is the reference
// that tests/arith checks every operation against.
class TSoftExtended {
 public:
  constexpr TSoftExtended() = default;
  static constexpr TSoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    TSoftExtended value;
    value.signExponent_ = signExponent;
    value.significand_ = significand;
    return value;
  }
  static TSoftExtended FromInteger(std::int64_t integer);
  static TSoftExtended FromDouble(double number);

  constexpr std::uint16_t SignExponent() const { return signExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }
  // Rounded to nearest, ties to even, as an x87 store to a double.
  double ToDouble() const;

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

}  // namespace drahtolin
