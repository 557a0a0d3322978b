#pragma once

#include "arith/ExtendedReal.h"

namespace drahtolin {

// The three fixed tables, each entry the extended value nearest to the exact power.
// Small: 10^i, i = 0..31. Medium: 10^(32j), j = 0..15 (entry 0 is 1). Large: 10^(512k),
// k = 0..9 (entry 0 is 1).
extern const Extended SmallPowersOfTen[32];
extern const Extended MediumPowersOfTen[16];
extern const Extended LargePowersOfTen[10];

// Value * 10^N for a non-negative Value by the table method: at most three rounded steps
// (small, medium, large power), multiplying for N > 0 and dividing for N < 0. |N| >= 5120
// gives +infinity (N > 0) or zero (N < 0). Shared by the input conversion and the real
// text form, whose bits both rest on exactly this method.
Extended ScalePow10(Extended value, int n);

}  // namespace drahtolin
