#pragma once

#include "arith/DecimalQuotient.h"
#include "arith/ExtendedReal.h"

namespace drahtolin {

// The range of n that ScalePow10InIntegers takes. Up to 10^27 the small table's powers are
// exact (10^27 = 5^27 * 2^27 and 5^27 < 2^63); down to 10^-19 the quotient has its integer
// method.
constexpr int MaxIntegerScaleUp = 27;
constexpr int MaxIntegerScaleDown = MaxIntegerQuotientPower;

// ScalePow10(value, n), bit for bit, computed in integers, so that it raises no FPU flag. For
// -19 <= n <= 27 the table method takes a single step, a multiplication or division by an
// exact power of ten, which the FPU rounds once, to nearest with ties to even; so does this.
// Takes a positive normal value (exponent field 1..0x7FFE, integer bit set). Answers false,
// with value unchanged, for any other value or n, and where the result would leave the
// normal range, where the FPU's underflow and overflow handling would decide it.
bool ScalePow10InIntegers(TExtendedBits& value, int n);

}  // namespace drahtolin
