/*
 * Splits an extended value into significand and sign-exponent word, and rebuilds it.
 */
#include "arith/ExtendedReal.h"

#include <cstring>

namespace drahtolin {

TExtendedBits BitsOf(Extended value) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &value, sizeof(Extended));
  TExtendedBits bits;
  std::memcpy(&bits.Significand, bytes, 8);
  // Bytes 10 and up are padding and stay out of the result.
  std::memcpy(&bits.SignExponent, bytes + 8, 2);
  return bits;
}

Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
  // Zeroed because only ten bytes are filled below.
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  Extended value;
  std::memcpy(&value, bytes, sizeof(Extended));
  return value;
}

}  // namespace drahtolin
