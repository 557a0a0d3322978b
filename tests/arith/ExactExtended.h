#pragma once

// Exact references for the number core's tests: unsigned big integers, exact dyadic values
// and rationals, each rounded once to the extended format (64-bit significand, to nearest
// with ties to even, subnormals below 2^-16382, infinity beyond the largest finite value),
// and from these the power-of-ten tables and the table scaling, step by rounded step. Nothing
// here calls the number core or the FPU's rounding, so the references are independent of the
// code they check.
//
// Self-contained rather than GMP: the arith and objectfile tests are cross-built with
// MinGW-w64 and run under Wine, where Debian has no GMP to link; what the references need
// (sums, products, shifts and a quotient of at most 64 bits) is short enough to own.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "arith/ExtendedReal.h"

namespace drahtolin::test {

class TBigUnsigned {
 public:
  TBigUnsigned() = default;
  explicit TBigUnsigned(unsigned __int128 value) {
    for (; value != 0; value >>= 32) {
      limbs_.push_back(static_cast<std::uint32_t>(value));
    }
  }

  bool IsZero() const { return limbs_.empty(); }

  int BitLength() const {
    if (limbs_.empty()) {
      return 0;
    }
    return 32 * static_cast<int>(limbs_.size() - 1) + 32 - __builtin_clz(limbs_.back());
  }

  void MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    Trim();
  }

  TBigUnsigned ShiftedLeft(int bits) const {
    TBigUnsigned result;
    if (IsZero()) {
      return result;
    }
    const int words = bits / 32;
    const int rest = bits % 32;
    result.limbs_.assign(limbs_.size() + words + 1, 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t moved = std::uint64_t{limbs_[i]} << rest;
      result.limbs_[i + words] |= static_cast<std::uint32_t>(moved);
      result.limbs_[i + words + 1] |= static_cast<std::uint32_t>(moved >> 32);
    }
    result.Trim();
    return result;
  }

  TBigUnsigned& operator+=(const TBigUnsigned& other) {
    limbs_.resize(std::max(limbs_.size(), other.limbs_.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t sum =
          std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    Trim();
    return *this;
  }

  // Requires *this >= other.
  TBigUnsigned& operator-=(const TBigUnsigned& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference =
          std::int64_t{limbs_[i]} - (i < other.limbs_.size() ? other.limbs_[i] : 0) - borrow;
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
    return *this;
  }

  friend int Compare(const TBigUnsigned& a, const TBigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
      return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) {
        return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
      }
    }
    return 0;
  }

  // The quotient, which must lie below 2^64, and the remainder: restoring division, one
  // quotient bit at a time, with the divisor shifted down in place.
  friend std::pair<std::uint64_t, TBigUnsigned> DivideWithRemainder(TBigUnsigned numerator,
                                                                    const TBigUnsigned& divisor) {
    std::uint64_t quotient = 0;
    TBigUnsigned shifted = divisor.ShiftedLeft(63);
    for (int bit = 63; bit >= 0; --bit) {
      if (Compare(numerator, shifted) >= 0) {
        numerator -= shifted;
        quotient |= std::uint64_t{1} << bit;
      }
      shifted.HalveDown();
    }
    return {quotient, numerator};
  }

 private:
  void HalveDown() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint32_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
      limbs_[i] = (limbs_[i] >> 1) | (next << 31);
    }
    Trim();
  }

  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
      limbs_.pop_back();
    }
  }

  std::vector<std::uint32_t> limbs_;  // lowest first, no leading zero limb
};

constexpr int ExtendedBias = 16383;
constexpr int LowestQuantumExponent = -16445;  // the smallest subnormal is 2^-16445
constexpr std::uint64_t SignificandTop = std::uint64_t{1} << 63;
constexpr TExtendedBits PositiveInfinityBits{SignificandTop, 0x7FFF};

// Sign and exponent field, then the significand, in hexadecimal: a failure shows the bits.
inline std::string Describe(TExtendedBits bits) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016llx", bits.SignExponent,
                static_cast<unsigned long long>(bits.Significand));
  return text;
}

// An exact non-negative value Significand * 2^Exponent.
struct TDyadic {
  TBigUnsigned Significand;
  int Exponent = 0;
};

// A finite non-negative extended value exactly.
inline TDyadic DyadicOf(TExtendedBits bits) {
  const int field = bits.SignExponent & 0x7FFF;
  return {TBigUnsigned(bits.Significand),
          field == 0 ? LowestQuantumExponent : field - ExtendedBias - 63};
}

// numerator / denominator * 2^exponent in units of 2^quantum, rounded to an integer, to
// nearest with ties to even; carried tells that the rounding wrapped past 2^64 - 1. The
// caller makes sure that the unrounded value lies below 2^64.
inline std::uint64_t RoundOnGrid(const TBigUnsigned& numerator, const TBigUnsigned& denominator,
                                 int exponent, int quantum, bool& carried) {
  const int shift = exponent - quantum;
  const TBigUnsigned scaledNumerator = shift >= 0 ? numerator.ShiftedLeft(shift) : numerator;
  const TBigUnsigned scaledDenominator = shift < 0 ? denominator.ShiftedLeft(-shift) : denominator;
  auto [quotient, remainder] = DivideWithRemainder(scaledNumerator, scaledDenominator);
  const int half = Compare(remainder.ShiftedLeft(1), scaledDenominator);
  carried = false;
  if (half > 0 || (half == 0 && (quotient & 1) != 0)) {
    ++quotient;
    carried = quotient == 0;
  }
  return quotient;
}

// The extended value nearest to numerator / denominator * 2^exponent (denominator > 0).
inline TExtendedBits NearestExtended(const TBigUnsigned& numerator, const TBigUnsigned& denominator,
                                     int exponent) {
  if (numerator.IsZero()) {
    return {0, 0};
  }
  // floor(log2) of numerator / denominator is the difference of the bit lengths or one less.
  int log2 = numerator.BitLength() - denominator.BitLength();
  const bool below = log2 >= 0 ? Compare(numerator, denominator.ShiftedLeft(log2)) < 0
                               : Compare(numerator.ShiftedLeft(-log2), denominator) < 0;
  log2 += exponent - (below ? 1 : 0);
  int quantum = std::max(log2 - 63, LowestQuantumExponent);
  bool carried = false;
  std::uint64_t significand = RoundOnGrid(numerator, denominator, exponent, quantum, carried);
  if (carried) {  // rounded up to 2^64: 2^63 one binade up
    significand = SignificandTop;
    ++quantum;
  }
  if ((significand & SignificandTop) == 0) {
    return {significand, 0};  // subnormal or zero
  }
  const int field = quantum + 63 + ExtendedBias;
  if (field >= 0x7FFF) {
    return PositiveInfinityBits;
  }
  return {significand, static_cast<std::uint16_t>(field)};
}

inline TExtendedBits NearestExtended(const TDyadic& value) {
  return NearestExtended(value.Significand, TBigUnsigned(1), value.Exponent);
}

inline TExtendedBits NearestProduct(TExtendedBits a, TExtendedBits b) {
  const TDyadic x = DyadicOf(a);
  const TDyadic y = DyadicOf(b);
  const unsigned __int128 product = static_cast<unsigned __int128>(a.Significand) * b.Significand;
  return NearestExtended({TBigUnsigned(product), x.Exponent + y.Exponent});
}

inline TExtendedBits NearestQuotient(TExtendedBits a, TExtendedBits b) {
  const TDyadic x = DyadicOf(a);
  const TDyadic y = DyadicOf(b);
  return NearestExtended(x.Significand, y.Significand, x.Exponent - y.Exponent);
}

inline TExtendedBits NearestSum(TExtendedBits a, TExtendedBits b) {
  const TDyadic x = DyadicOf(a);
  const TDyadic y = DyadicOf(b);
  const int exponent = std::min(x.Exponent, y.Exponent);
  TBigUnsigned sum = x.Significand.ShiftedLeft(x.Exponent - exponent);
  sum += y.Significand.ShiftedLeft(y.Exponent - exponent);
  return NearestExtended({sum, exponent});
}

// a - b for finite a >= b >= 0, rounded once.
inline TExtendedBits NearestDifference(TExtendedBits a, TExtendedBits b) {
  const TDyadic x = DyadicOf(a);
  const TDyadic y = DyadicOf(b);
  const int exponent = std::min(x.Exponent, y.Exponent);
  TBigUnsigned difference = x.Significand.ShiftedLeft(x.Exponent - exponent);
  difference -= y.Significand.ShiftedLeft(y.Exponent - exponent);
  return NearestExtended({difference, exponent});
}

// Whether finite a < b, both non-negative.
inline bool MagnitudeBelow(TExtendedBits a, TExtendedBits b) {
  const TDyadic x = DyadicOf(a);
  const TDyadic y = DyadicOf(b);
  const int exponent = std::min(x.Exponent, y.Exponent);
  return Compare(x.Significand.ShiftedLeft(x.Exponent - exponent),
                 y.Significand.ShiftedLeft(y.Exponent - exponent)) < 0;
}

inline TExtendedBits ExactIntegerBits(std::uint64_t n) {
  return NearestExtended({TBigUnsigned(n), 0});
}

// The integer nearest to a non-negative extended value below 2^64, ties to even.
inline std::uint64_t NearestInteger(TExtendedBits value) {
  const TDyadic x = DyadicOf(value);
  bool carried = false;
  return RoundOnGrid(x.Significand, TBigUnsigned(1), x.Exponent, 0, carried);
}

// The extended value nearest to 10^p, 0 <= p <= 4608, from the exact integer.
inline TExtendedBits NearestPowerOfTenBits(int p) {
  // The powers the tables hold: 0..31, multiples of 32 to 480, multiples of 512 to 4608.
  static const std::vector<TExtendedBits> table = [] {
    std::vector<TExtendedBits> entries(4609);
    TBigUnsigned power(1);
    for (int q = 0; q <= 4608; ++q) {
      if (q < 32 || (q % 32 == 0 && q < 512) || q % 512 == 0) {
        entries[q] = NearestExtended({power, 0});
      }
      power.MultiplySmall(10);
    }
    return entries;
  }();
  return table.at(p);
}

// Value * 10^n by the table method, each step's exact result rounded once: by the small power
// 10^(|n| mod 32), then the medium 10^(32 ((|n| div 32) mod 16)), then the large
// 10^(512 (|n| div 512)), multiplying for n > 0 and dividing for n < 0; |n| >= 5120 gives
// infinity or zero. For a finite non-negative value.
inline TExtendedBits ExactScalePow10(TExtendedBits value, int n) {
  if (n == 0) {
    return value;
  }
  const long long m = n < 0 ? -static_cast<long long>(n) : n;
  if (m >= 5120) {
    return n > 0 ? PositiveInfinityBits : TExtendedBits{0, 0};
  }
  const std::array<int, 3> powers = {static_cast<int>(m % 32),
                                     static_cast<int>(32 * ((m / 32) % 16)),
                                     static_cast<int>(512 * (m / 512))};
  for (std::size_t step = 0; step < powers.size(); ++step) {
    if (step > 0 && powers[step] == 0) {
      continue;
    }
    if (value == PositiveInfinityBits) {
      return value;  // an overflowed product stays infinite
    }
    const TExtendedBits power = NearestPowerOfTenBits(powers[step]);
    value = n > 0 ? NearestProduct(value, power) : NearestQuotient(value, power);
  }
  return value;
}

}  // namespace drahtolin::test
