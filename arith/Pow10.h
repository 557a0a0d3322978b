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
// Inline: an extended argument passed to a call goes through memory as ten bytes, which
// costs the input conversion more than the scaling itself.
inline Extended ScalePow10(Extended value, int n) {
  if (n == 0) {
    return value;
  }
  const unsigned m = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  if (m >= 5120) {
    return n > 0 ? ExtendedInfinity() : Extended(0);
  }
  // Small, then medium, then large power; each step rounds before the next.
  const unsigned medium = (m / 32) % 16;
  const unsigned large = m / 512;
  if (n > 0) {
    value = value * SmallPowersOfTen[m % 32];
    if (medium != 0) {
      value = value * MediumPowersOfTen[medium];
    }
    if (large != 0) {
      value = value * LargePowersOfTen[large];
    }
  } else {
    value = value / SmallPowersOfTen[m % 32];
    if (medium != 0) {
      value = value / MediumPowersOfTen[medium];
    }
    if (large != 0) {
      value = value / LargePowersOfTen[large];
    }
  }
  return value;
}

}  // namespace drahtolin
