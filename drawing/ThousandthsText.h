#pragma once

#include <string>

namespace drahtolin {

// A finite double in fixed notation with three decimals, rounded from its exact binary value
// to nearest with ties to even: "-0.500", "1316.000", as std::to_chars with
// std::chars_format::fixed and precision 3 writes it. In integers, as std::to_chars brings
// the C library's mathematics (libm) into the program for its long double form.
std::string ThousandthsText(double value);

}  // namespace drahtolin
