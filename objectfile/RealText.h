#pragma once

#include <cstdint>
#include <string_view>

#include "arith/ExtendedReal.h"

namespace drahtolin {

// The real text form: always 23 characters, sign or space, 15 significant digits with a
// full stop after the first, "E", the exponent's sign and four exponent digits.
struct TRealText {
  static constexpr int Length = 23;
  char Chars[Length];
  std::string_view View() const { return std::string_view(Chars, Length); }
};

// The integer text form of a 32-bit signed integer: at most 11 characters.
struct TIntegerText {
  char Chars[11];
  std::uint8_t Length;
  std::string_view View() const { return std::string_view(Chars, Length); }
};

// Neither allocates; both are pure. FormatReal takes finite values only.
TRealText FormatReal(Extended value);
// The same 23 characters written to out, for a caller that has the room at hand.
void FormatRealTo(Extended value, char* out);
TIntegerText FormatInteger(std::int32_t value);

}  // namespace drahtolin
