#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "arith/ExtendedReal.h"

namespace drahtolin::fuzz {

// A property that every input must keep. A broken one names itself on standard error and
// aborts, which libFuzzer reports as a crash and keeps the input that shows it.
inline void Check(bool holds, const char* property) {
  if (!holds) {
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
  }
}

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

inline bool SameBits(Extended a, Extended b) {
  return BitsOf(a) == BitsOf(b);
}

// The relative error of one rounding to extended in the normal range, and of each entry of
// the power-of-ten tables.
constexpr Extended UnitRoundoff = 0x1p-64L;

// |y - x| <= relative |x| + steps * 2^-16445, the step of the subnormals, for x and y of the
// same sign. Values near the subnormals are scaled by 2^16445 first (exactly, in two
// steps), so that a step becomes 1; the subtraction of two such close values is exact.
inline bool IsNear(Extended x, Extended y, Extended relative, Extended subnormalSteps) {
  x = std::fabs(x);
  y = std::fabs(y);
  Extended allowance = 0;
  if (x < 0x1p-16000L) {
    x = x * 0x1p8000L * 0x1p8445L;
    y = y * 0x1p8000L * 0x1p8445L;
    allowance = subnormalSteps;
  }
  return std::fabs(y - x) <= relative * x + allowance;
}

}  // namespace drahtolin::fuzz
