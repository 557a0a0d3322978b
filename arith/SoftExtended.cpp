// The operations of TSoftExtended: unpack, compute the exact result (or a 128-bit truncation
// of it with a sticky bit), then round once to 64 bits as the x87 does.
#include "arith/SoftExtended.h"

#include <bit>
#include <cstring>

namespace drahtolin {
namespace {

using TWide = unsigned __int128;

constexpr int ExponentBias = 16383;
constexpr std::uint16_t MaxBiased = 0x7FFF;
constexpr std::uint64_t IntegerBit = 1ull << 63;
constexpr std::uint64_t QuietBit = 1ull << 62;

enum class TKind { Zero, Finite, Infinity, NaN, Invalid };

// A value taken apart: for a finite value, Significand has bit 63 set and is worth
// Significand * 2^(Exponent - 63).
struct TUnpacked {
  TKind Kind;
  bool Negative;
  int Exponent;
  std::uint64_t Significand;
};

TUnpacked Unpack(TSoftExtended value) {
  const std::uint16_t biased = value.SignExponent() & MaxBiased;
  const std::uint64_t significand = value.Significand();
  TUnpacked result{TKind::Finite, value.IsNegative(), 0, significand};
  if (biased == MaxBiased) {
    // Without the integer bit these are pseudo-infinities and pseudo-NaNs, which the x87
    // refuses as operands.
    if ((significand & IntegerBit) == 0) {
      result.Kind = TKind::Invalid;
    } else {
      result.Kind = (significand << 1) == 0 ? TKind::Infinity : TKind::NaN;
    }
    return result;
  }
  if (biased == 0) {
    if (significand == 0) {
      result.Kind = TKind::Zero;
      return result;
    }
    // Subnormals, and pseudo-denormals with the integer bit, share the exponent of the
    // smallest normal.
    const int shift = std::countl_zero(significand);
    result.Exponent = 1 - ExponentBias - shift;
    result.Significand = significand << shift;
    return result;
  }
  if ((significand & IntegerBit) == 0) {
    result.Kind = TKind::Invalid;  // an unnormal
    return result;
  }
  result.Exponent = biased - ExponentBias;
  return result;
}

TSoftExtended Pack(bool negative, std::uint16_t biased, std::uint64_t significand) {
  return TSoftExtended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased),
                                 significand);
}

TSoftExtended Zero(bool negative) {
  return Pack(negative, 0, 0);
}
TSoftExtended Infinity(bool negative) {
  return Pack(negative, MaxBiased, IntegerBit);
}
// The x87's "real indefinite", the result of an invalid operation under a masked exception.
TSoftExtended DefaultNaN() {
  return Pack(true, MaxBiased, IntegerBit | QuietBit);
}

// The result of an operation with a NaN operand, or the default NaN for an invalid one. Of two
// NaNs the x87 returns the one with the larger significand, a quiet one before a signalling
// one, always quietened.
TSoftExtended PropagateNaN(TSoftExtended a, TSoftExtended b) {
  const TUnpacked x = Unpack(a);
  const TUnpacked y = Unpack(b);
  if (x.Kind == TKind::Invalid || y.Kind == TKind::Invalid) {
    return DefaultNaN();
  }
  auto quiet = [](TSoftExtended v) {
    return Pack(v.IsNegative(), MaxBiased, v.Significand() | QuietBit);
  };
  if (x.Kind != TKind::NaN) {
    return quiet(b);
  }
  if (y.Kind != TKind::NaN) {
    return quiet(a);
  }
  const bool quietA = (a.Significand() & QuietBit) != 0;
  const bool quietB = (b.Significand() & QuietBit) != 0;
  if (quietA != quietB) {
    return quietA ? a : b;
  }
  const std::uint64_t magnitudeA = a.Significand() & ~QuietBit;
  const std::uint64_t magnitudeB = b.Significand() & ~QuietBit;
  if (magnitudeA != magnitudeB) {
    return quiet(magnitudeA > magnitudeB ? a : b);
  }
  // Equal significands: the x87 keeps the positive one.
  return quiet(a.IsNegative() ? b : a);
}

bool IsNaNOrInvalid(TKind kind) {
  return kind == TKind::NaN || kind == TKind::Invalid;
}

// Shifts right by `shift`, folding every bit shifted out into the lowest bit, so that the
// rounding still sees that something non-zero was there.
TWide ShiftRightJamming(TWide value, int shift) {
  if (shift <= 0) {
    return value;
  }
  if (shift >= 128) {
    return value != 0 ? 1 : 0;
  }
  const TWide lost = value & ((TWide(1) << shift) - 1);
  return (value >> shift) | (lost != 0 ? 1 : 0);
}

// Rounds `mantissa` (bit 127 set, worth 2^exponent; below it the exact result truncated,
// `sticky` set where the truncation dropped something) to 64 bits, to nearest with ties to
// even, with gradual underflow and overflow to infinity.
TSoftExtended RoundAndPack(bool negative, int exponent, TWide mantissa, bool sticky) {
  int biased = exponent + ExponentBias;
  if (biased < 1) {
    // A subnormal result is rounded at the fixed quantum of the subnormals.
    mantissa = ShiftRightJamming(mantissa, 1 - biased);
    biased = 0;
  }
  std::uint64_t significand = static_cast<std::uint64_t>(mantissa >> 64);
  const std::uint64_t rest = static_cast<std::uint64_t>(mantissa);
  const bool roundBit = (rest & IntegerBit) != 0;
  sticky = sticky || (rest << 1) != 0;
  if (roundBit && (sticky || (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {
      significand = IntegerBit;
      ++biased;
    }
  }
  if (biased == 0 && (significand & IntegerBit) != 0) {
    biased = 1;  // rounded up into the smallest normal
  }
  if (biased >= MaxBiased) {
    return Infinity(negative);
  }
  return Pack(negative, static_cast<std::uint16_t>(biased), significand);
}

// Normalises `mantissa` (not zero, its value mantissa * 2^(exponentOfBit127 - 127)) so that
// bit 127 is set, then rounds.
TSoftExtended NormaliseRoundAndPack(bool negative, int exponentOfBit127, TWide mantissa,
                                    bool sticky) {
  const std::uint64_t high = static_cast<std::uint64_t>(mantissa >> 64);
  const int shift = high != 0 ? std::countl_zero(high)
                              : 64 + std::countl_zero(static_cast<std::uint64_t>(mantissa));
  return RoundAndPack(negative, exponentOfBit127 - shift, mantissa << shift, sticky);
}

TSoftExtended AddMagnitudes(bool negate, TSoftExtended a, TSoftExtended b) {
  const bool flipB = negate;
  const TUnpacked x = Unpack(a);
  TUnpacked y = Unpack(b);
  y.Negative = y.Negative != flipB;
  if (IsNaNOrInvalid(x.Kind) || IsNaNOrInvalid(y.Kind)) {
    return PropagateNaN(a, b);
  }
  if (x.Kind == TKind::Infinity || y.Kind == TKind::Infinity) {
    if (x.Kind == TKind::Infinity && y.Kind == TKind::Infinity && x.Negative != y.Negative) {
      return DefaultNaN();
    }
    return Infinity(x.Kind == TKind::Infinity ? x.Negative : y.Negative);
  }
  if (x.Kind == TKind::Zero && y.Kind == TKind::Zero) {
    // Round to nearest: -0 only where both are -0.
    return Zero(x.Negative && y.Negative);
  }
  if (y.Kind == TKind::Zero) {
    return RoundAndPack(x.Negative, x.Exponent, TWide(x.Significand) << 64, false);
  }
  if (x.Kind == TKind::Zero) {
    return RoundAndPack(y.Negative, y.Exponent, TWide(y.Significand) << 64, false);
  }
  // The larger magnitude first; bit 126 holds its integer bit, so a carry fits.
  const bool swap =
      y.Exponent > x.Exponent || (y.Exponent == x.Exponent && y.Significand > x.Significand);
  const TUnpacked& large = swap ? y : x;
  const TUnpacked& small = swap ? x : y;
  const TWide largeMantissa = TWide(large.Significand) << 63;
  // 64 bits below the operand keep every shift up to 64 exact; beyond that the subtraction
  // cancels at most one bit, so a jammed lowest bit rounds correctly.
  const TWide smallMantissa =
      ShiftRightJamming(TWide(small.Significand) << 63, large.Exponent - small.Exponent);
  if (large.Negative == small.Negative) {
    return NormaliseRoundAndPack(large.Negative, large.Exponent + 1, largeMantissa + smallMantissa,
                                 false);
  }
  const TWide difference = largeMantissa - smallMantissa;
  if (difference == 0) {
    return Zero(false);
  }
  return NormaliseRoundAndPack(large.Negative, large.Exponent + 1, difference, false);
}

}  // namespace

TSoftExtended TSoftExtended::FromInteger(std::int64_t integer) {
  if (integer == 0) {
    return Zero(false);
  }
  const bool negative = integer < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(integer) : static_cast<std::uint64_t>(integer);
  return NormaliseRoundAndPack(negative, 127, TWide(magnitude), false);
}

TSoftExtended TSoftExtended::FromUnsigned(std::uint64_t integer) {
  if (integer == 0) {
    return Zero(false);
  }
  return NormaliseRoundAndPack(false, 127, TWide(integer), false);
}

TSoftExtended TSoftExtended::FromDouble(double number) {
  std::uint64_t bits;
  std::memcpy(&bits, &number, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((1ull << 52) - 1);
  if (biased == 0x7FF) {
    if (fraction == 0) {
      return Infinity(negative);
    }
    return Pack(negative, MaxBiased, IntegerBit | QuietBit | (fraction << 11));
  }
  if (biased == 0) {
    if (fraction == 0) {
      return Zero(negative);
    }
    return NormaliseRoundAndPack(negative, -1022 - 52 + 127, TWide(fraction), false);
  }
  return Pack(negative, static_cast<std::uint16_t>(biased - 1023 + ExponentBias),
              IntegerBit | (fraction << 11));
}

double TSoftExtended::ToDouble() const {
  const TUnpacked x = Unpack(*this);
  std::uint64_t bits = x.Negative ? 1ull << 63 : 0;
  switch (x.Kind) {
    case TKind::Zero:
      break;
    case TKind::Infinity:
      bits |= 0x7FFull << 52;
      break;
    case TKind::NaN:
      bits |= (0x7FFull << 52) | (1ull << 51) | ((x.Significand & ~IntegerBit) >> 11);
      break;
    case TKind::Invalid:
      bits = (0xFFFull << 52) | (1ull << 51);
      break;
    case TKind::Finite: {
      // Round the 64-bit significand to 53 bits, or to fewer where the double is subnormal.
      int biased = x.Exponent + 1023;
      if (biased > 0x7FE) {
        bits |= 0x7FFull << 52;  // overflow: infinity, as round to nearest gives
        break;
      }
      int drop = 11;
      if (biased < 1) {
        drop += 1 - biased;
        biased = 0;
      }
      if (drop > 64) {
        break;  // below half the smallest subnormal: zero
      }
      std::uint64_t kept = drop == 64 ? 0 : x.Significand >> drop;
      const std::uint64_t lost = drop == 64 ? x.Significand : x.Significand << (64 - drop);
      const bool roundBit = (lost >> 63) != 0;
      const bool sticky = (lost << 1) != 0;
      if (roundBit && (sticky || (kept & 1) != 0)) {
        ++kept;
      }
      // A carry into bit 52 (or, from a subnormal, into the smallest normal) raises the
      // exponent by one through the addition below.
      const std::uint64_t magnitude =
          biased == 0 ? kept : (static_cast<std::uint64_t>(biased - 1) << 52) + kept;
      if (magnitude >= 0x7FFull << 52) {
        bits |= 0x7FFull << 52;
      } else {
        bits |= magnitude;
      }
      break;
    }
  }
  double number;
  std::memcpy(&number, &bits, sizeof number);
  return number;
}

int TSoftExtended::BinaryExponent() const {
  return Unpack(*this).Exponent;
}

std::int64_t TSoftExtended::RoundHalfAwayFromZero() const {
  const TUnpacked x = Unpack(*this);
  if (x.Kind != TKind::Finite || x.Exponent < -1) {
    return 0;
  }
  const int fractionBits = 63 - x.Exponent;
  std::uint64_t whole = fractionBits >= 64 ? 0 : x.Significand >> fractionBits;
  if (fractionBits >= 1 && ((x.Significand >> (fractionBits - 1)) & 1) != 0) {
    ++whole;
  }
  const std::int64_t magnitude = static_cast<std::int64_t>(whole);
  return x.Negative ? -magnitude : magnitude;
}

bool TSoftExtended::IsNaN() const {
  return IsNaNOrInvalid(Unpack(*this).Kind);
}
bool TSoftExtended::IsInfinity() const {
  return Unpack(*this).Kind == TKind::Infinity;
}
bool TSoftExtended::IsZero() const {
  return Unpack(*this).Kind == TKind::Zero;
}

TSoftExtended operator+(TSoftExtended a, TSoftExtended b) {
  return AddMagnitudes(false, a, b);
}
TSoftExtended operator-(TSoftExtended a, TSoftExtended b) {
  return AddMagnitudes(true, a, b);
}

TSoftExtended operator*(TSoftExtended a, TSoftExtended b) {
  const TUnpacked x = Unpack(a);
  const TUnpacked y = Unpack(b);
  if (IsNaNOrInvalid(x.Kind) || IsNaNOrInvalid(y.Kind)) {
    return PropagateNaN(a, b);
  }
  const bool negative = x.Negative != y.Negative;
  if (x.Kind == TKind::Infinity || y.Kind == TKind::Infinity) {
    if (x.Kind == TKind::Zero || y.Kind == TKind::Zero) {
      return DefaultNaN();
    }
    return Infinity(negative);
  }
  if (x.Kind == TKind::Zero || y.Kind == TKind::Zero) {
    return Zero(negative);
  }
  // The exact product has 127 or 128 bits; bit 127 is worth 2^(ex + ey + 1).
  const TWide product = TWide(x.Significand) * y.Significand;
  return NormaliseRoundAndPack(negative, x.Exponent + y.Exponent + 1, product, false);
}

TSoftExtended operator/(TSoftExtended a, TSoftExtended b) {
  const TUnpacked x = Unpack(a);
  const TUnpacked y = Unpack(b);
  if (IsNaNOrInvalid(x.Kind) || IsNaNOrInvalid(y.Kind)) {
    return PropagateNaN(a, b);
  }
  const bool negative = x.Negative != y.Negative;
  if (x.Kind == TKind::Infinity) {
    return y.Kind == TKind::Infinity ? DefaultNaN() : Infinity(negative);
  }
  if (y.Kind == TKind::Infinity) {
    return Zero(negative);
  }
  if (y.Kind == TKind::Zero) {
    return x.Kind == TKind::Zero ? DefaultNaN() : Infinity(negative);
  }
  if (x.Kind == TKind::Zero) {
    return Zero(negative);
  }
  // Two long divisions give 128 quotient bits of sx * 2^127 / sy (the first 63 or 64 bits
  // from sx * 2^63, the next 64 from the remainder); the last remainder is the sticky bit.
  // Bit 127 of the quotient is worth 2^(ex - ey).
  const TWide first = (TWide(x.Significand) << 63);
  const std::uint64_t high = static_cast<std::uint64_t>(first / y.Significand);
  const TWide remainder = first % y.Significand;
  const TWide second = remainder << 64;
  const std::uint64_t low = static_cast<std::uint64_t>(second / y.Significand);
  const bool sticky = second % y.Significand != 0;
  return NormaliseRoundAndPack(negative, x.Exponent - y.Exponent, (TWide(high) << 64) | low,
                               sticky);
}

bool operator==(TSoftExtended a, TSoftExtended b) {
  const TUnpacked x = Unpack(a);
  const TUnpacked y = Unpack(b);
  if (IsNaNOrInvalid(x.Kind) || IsNaNOrInvalid(y.Kind)) {
    return false;
  }
  if (x.Kind == TKind::Zero || y.Kind == TKind::Zero) {
    return x.Kind == y.Kind;
  }
  return x.Negative == y.Negative && x.Kind == y.Kind && x.Exponent == y.Exponent &&
         x.Significand == y.Significand;
}

bool operator<(TSoftExtended a, TSoftExtended b) {
  const TUnpacked x = Unpack(a);
  const TUnpacked y = Unpack(b);
  if (IsNaNOrInvalid(x.Kind) || IsNaNOrInvalid(y.Kind) || a == b) {
    return false;
  }
  if (x.Kind == TKind::Zero) {
    return !y.Negative;
  }
  if (y.Kind == TKind::Zero) {
    return x.Negative;
  }
  if (x.Negative != y.Negative) {
    return x.Negative;
  }
  // Same sign: compare magnitudes, infinities above every finite value.
  auto magnitudeLess = [](const TUnpacked& p, const TUnpacked& q) {
    if (p.Kind != q.Kind) {
      return q.Kind == TKind::Infinity;
    }
    return p.Exponent != q.Exponent ? p.Exponent < q.Exponent : p.Significand < q.Significand;
  };
  return x.Negative ? magnitudeLess(y, x) : magnitudeLess(x, y);
}

}  // namespace drahtolin
