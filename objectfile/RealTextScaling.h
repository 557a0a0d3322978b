#pragma once

#include <cstdint>

#include "arith/ExtendedReal.h"

namespace drahtolin {

// Steps 2 and 3 of the real text form (objectfile/RealText.h), the only ones that compute with the
// value: bring the magnitude v into [1, 16) by ScalePow10, E counting the powers taken out, then
// take N, the integer nearest to v * 10^17 (rounded to extended first), ties to even. N < 1.6e18
// holds the nineteen digits from which the text's fifteen and the guard digit are chosen.
struct TScaledDigits {
  std::uint64_t N = 0;
  int Exponent = 0;

  bool operator==(const TScaledDigits&) const = default;
};

// In integers, without an FPU instruction, for zero and the positive normal values whose
// normalisation takes only exact powers of ten: those from 2^-89 (about 1.6e-27) to below
// 2^67 (about 1.5e20), every coordinate the geometry writes. False for the rest.
bool ScaleInIntegers(TExtendedBits magnitude, TScaledDigits& scaled);

// On the FPU, each operation rounded as the steps say, for every finite non-negative
// magnitude. The caller holds the FPU guard.
TScaledDigits ScaleOnTheFpu(Extended magnitude);

}  // namespace drahtolin
