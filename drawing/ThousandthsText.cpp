#include "drawing/ThousandthsText.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace drahtolin {

namespace {

// The decimal digits of magnitude * 2^shift, a whole number of any size: base-10^9 limbs, least
// significant first, doubled shift times.
std::string WholeDigits(std::uint64_t magnitude, int shift) {
  constexpr std::uint32_t LimbBase = 1000000000;
  std::vector<std::uint32_t> limbs;
  for (; magnitude != 0; magnitude /= LimbBase) {
    limbs.push_back(static_cast<std::uint32_t>(magnitude % LimbBase));
  }
  for (; shift > 0; shift -= 29) {
    const int step = std::min(shift, 29);
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = (static_cast<std::uint64_t>(limb) << step) + carry;
      limb = static_cast<std::uint32_t>(product % LimbBase);
      carry = product / LimbBase;
    }
    for (; carry != 0; carry /= LimbBase) {
      limbs.push_back(static_cast<std::uint32_t>(carry % LimbBase));
    }
  }
  if (limbs.empty()) {
    return "0";
  }
  std::string digits = std::to_string(limbs.back());
  for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
    const std::string part = std::to_string(*limb);
    digits += std::string(9 - part.size(), '0') + part;
  }
  return digits;
}

}  // namespace

std::string ThousandthsText(double value) {
  // The builtin rather than std::bit_cast, which Emscripten's libc++ does not have yet.
  const auto bits = __builtin_bit_cast(std::uint64_t, value);
  const std::string sign = (bits >> 63) != 0 ? "-" : "";
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // value = significand * 2^exponent, the significand below 2^53.
  const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int exponent = (biased == 0 ? 1 : biased) - 1075;
  if (exponent >= 0) {
    return sign + WholeDigits(significand, exponent) + ".000";
  }
  // Thousandths exactly: significand * 1000 stays below 2^63, and a shift of 64 or more leaves
  // less than half a thousandth.
  const std::uint64_t scaled = significand * 1000;
  const int shift = -exponent;
  std::uint64_t thousandths = 0;
  if (shift < 64) {
    thousandths = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (thousandths & 1) != 0)) {
      ++thousandths;
    }
  }
  const std::string decimals = std::to_string(thousandths % 1000);
  return sign + std::to_string(thousandths / 1000) + '.' + std::string(3 - decimals.size(), '0') +
         decimals;
}

}  // namespace drahtolin
