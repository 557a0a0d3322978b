#include "model3d/Float32.h"

#include <cstdint>
#include <cstring>

#include "arith/CheckedArithmetic.h"

namespace drahtolin {

namespace {

constexpr int ExtendedBias = 16383;
constexpr int FloatBias = 127;
constexpr int FloatSignificandBits = 23;

// Shifts right by count, rounding to nearest, ties to even; count may exceed 63.
std::uint64_t ShiftRightRounded(std::uint64_t value, int count) {
  if (count == 0) {
    return value;
  }
  if (count > 64) {
    return 0;  // below half of the last place: value < 2^64 <= 2^(count - 1)
  }
  const std::uint64_t kept = count == 64 ? 0 : value >> count;
  const std::uint64_t rest = count == 64 ? value : value & ((std::uint64_t{1} << count) - 1);
  const std::uint64_t half = std::uint64_t{1} << (count - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) {
    return kept + 1;
  }
  return kept;
}

float FromFloatBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

float NearestFloat32(Extended value) {
  const TExtendedBits bits = BitsOf(value);
  const std::uint32_t sign = (bits.SignExponent & 0x8000) != 0 ? 0x80000000u : 0u;
  const int biased = bits.SignExponent & 0x7FFF;
  if (biased == 0x7FFF) {
    throw EOverflow();  // infinity or NaN: no arithmetic of ours lets one through
  }
  if (bits.Significand == 0) {
    return FromFloatBits(sign);
  }
  // value = significand * 2^(exponent - 63), with the integer bit explicit (an extended
  // subnormal has biased 0 and the exponent of biased 1).
  int exponent = (biased == 0 ? 1 : biased) - ExtendedBias;
  std::uint64_t significand = bits.Significand;
  while ((significand & 0x8000000000000000ull) == 0) {
    significand <<= 1;
    --exponent;
  }
  // value = significand * 2^(exponent - 63) with the top bit set.
  if (exponent < 1 - FloatBias) {
    // A subnormal float counts units of 2^-149. A count that rounds up to 2^23 has the bits
    // of the smallest normal float, so the count is the bits as it stands.
    const std::uint64_t units = ShiftRightRounded(significand, -86 - exponent);
    return FromFloatBits(sign | static_cast<std::uint32_t>(units));
  }
  std::uint64_t kept = ShiftRightRounded(significand, 64 - (FloatSignificandBits + 1));
  if (kept == std::uint64_t{1} << (FloatSignificandBits + 1)) {
    kept >>= 1;  // rounding carried into a new place
    ++exponent;
  }
  if (exponent > FloatBias) {
    throw EOverflow();
  }
  const auto field = static_cast<std::uint32_t>(exponent + FloatBias);
  const auto fraction = static_cast<std::uint32_t>(kept) & ((1u << FloatSignificandBits) - 1);
  return FromFloatBits(sign | (field << FloatSignificandBits) | fraction);
}

}  // namespace drahtolin
