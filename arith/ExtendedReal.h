#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

// Every coordinate of the object file is computed in the x87 80-bit extended format; its bits
// decide the printed digits, so a narrower long double must not compile.
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");
static_assert(LDBL_MAX_EXP == 16384, "long double must be the x87 80-bit extended format");

namespace drahtolin {

using Extended = long double;

// The ten meaningful bytes of an extended value: 64-bit significand with explicit integer
// bit, then sign bit and 15-bit biased exponent.
struct TExtendedBits {
  std::uint64_t Significand;
  std::uint16_t SignExponent;

  bool operator==(const TExtendedBits&) const = default;
};

// Inline: an extended value crossing a call goes through memory as ten bytes, which costs
// the conversions that build their results from bits more than the building.
inline TExtendedBits BitsOf(Extended value) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &value, sizeof(Extended));
  TExtendedBits bits;
  std::memcpy(&bits.Significand, bytes, 8);
  std::memcpy(&bits.SignExponent, bytes + 8, 2);
  return bits;
}

inline Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  Extended value;
  std::memcpy(&value, bytes, sizeof(Extended));
  return value;
}

}  // namespace drahtolin
