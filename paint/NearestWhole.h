#pragma once

#include <cstdint>

namespace drahtolin {

// The whole number nearest to value, halves away from zero, as std::llround; |value| < 2^63.
// Inline arithmetic rather than the C library's: llround and round live in its mathematics
// (libm), which a program that calls them loads and links at each start.
inline std::int64_t NearestWhole(double value) {
  const auto towardsZero = static_cast<std::int64_t>(value);
  // Exact: the part of a double after its point is itself a double.
  const double fraction = value - static_cast<double>(towardsZero);
  return towardsZero + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
}

}  // namespace drahtolin
