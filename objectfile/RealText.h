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
//
// The real text form of x, in the steps that the code's comments number:
// 1. Sign: "-" when x's sign bit is set, else a blank; v = |x|, E = 0.
// 2. Normalise (not for v = 0): while k = floor(e * 19728 / 2^16) is not 0, where e is v's
//    power-of-two exponent (its exponent field minus 16383, so -16383 for a subnormal),
//    v = ScalePow10(v, -k) and E = E + k. It ends with 1 <= v < 16.
// 3. Digits: N = v * 10^17 rounded to extended, then to an integer, ties to even; its
//    nineteen digits D[0..18], with D[0] = 1 exactly when N >= 10^18.
// 4. Select: the fifteen kept digits K and the guard digit G are D[1..15] and D[16] with the
//    exponent E when D[0] is 0, else D[0..14] and D[15] with the exponent E + 1.
// 5. Round: K goes up by one when G is 5 or more; fifteen nines carry into "1" and fourteen
//    zeros, one power of ten up. The digits after G play no part.
// 6. Text: the sign, K's first digit, ".", its other fourteen, "E", the exponent's sign ("+"
//    for 0) and its magnitude in four digits.
TRealText FormatReal(Extended value);
// The same 23 characters written to out, for a caller that has the room at hand.
void FormatRealTo(Extended value, char* out);
TIntegerText FormatInteger(std::int32_t value);

}  // namespace drahtolin
