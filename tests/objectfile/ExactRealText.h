#pragma once

// N and E of the real text form from exact arithmetic, for references that must not rest on
// the scaling they check.

#include <cstdint>

#include "tests/arith/ExactExtended.h"

namespace drahtolin::test {

struct TExactDigits {
  std::uint64_t N = 0;
  int Exponent = 0;
};

// For a finite magnitude: while k = floor(e * 19728 / 2^16) is not 0, e being the exponent
// field minus the bias, v = v * 10^-k by the exact table scaling and E = E + k; then N is the
// integer nearest to the extended value nearest to v * 10^17, ties to even. Zero gives 0, 0.
inline TExactDigits ExactScaledDigits(TExtendedBits magnitude) {
  TExactDigits digits;
  TExtendedBits v = magnitude;
  if (v.Significand == 0) {
    return digits;
  }
  for (;;) {
    const int e = v.SignExponent - ExtendedBias;
    // floor(e * 19728 / 65536), written out for negative e.
    const int product = e * 19728;
    const int k = product >= 0 ? product / 65536 : -((-product + 65535) / 65536);
    if (k == 0) {
      break;
    }
    v = ExactScalePow10(v, -k);
    digits.Exponent += k;
  }
  digits.N = NearestInteger(NearestProduct(v, NearestPowerOfTenBits(17)));
  return digits;
}

}  // namespace drahtolin::test
