#pragma once

#include <cstdint>

#include "arith/ExtendedReal.h"

namespace drahtolin {

constexpr int MaxIntegerQuotientPower = 19;

// The extended value nearest to numerator / 10^power (ties to even) for power 0..19, the
// bits the x87 division by the exact power gives, computed in integers. It raises no FPU
// flag, so a conversion that needs nothing else can leave the caller's environment alone
// without clearing the inexact flag afterwards, which costs more than the conversion. The
// bits alone serve the callers that go on computing in integers.
TExtendedBits NearestQuotientBitsByPowerOfTen(std::uint64_t numerator, int power);

inline Extended NearestQuotientByPowerOfTen(std::uint64_t numerator, int power) {
  const TExtendedBits bits = NearestQuotientBitsByPowerOfTen(numerator, power);
  return FromBits(bits.SignExponent, bits.Significand);
}

}  // namespace drahtolin
