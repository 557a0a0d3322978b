#pragma once

#include <cstdint>

#include "arith/ExtendedReal.h"

namespace drahtolin {

constexpr int MaxIntegerQuotientPower = 19;

// The extended value nearest to numerator / 10^power (ties to even) for power 0..19, the
// bits the x87 division by the exact power gives, computed in integers. It raises no FPU
// flag, so a conversion that needs nothing else can leave the caller's environment alone
// without clearing the inexact flag afterwards, which costs more than the conversion.
Extended NearestQuotientByPowerOfTen(std::uint64_t numerator, int power);

}  // namespace drahtolin
