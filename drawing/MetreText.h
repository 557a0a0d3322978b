#pragma once

#include <string>

#include "arith/ExtendedReal.h"

namespace drahtolin {

// A length as the drawing labels it (UTF-8): a decimal comma, to the centimetre, and " m":
// "4,50 m", "9,00 m", "−0,25 m". A length that centimetres cannot show, 10⁵ m and more or
// below half a centimetre but not zero, gets two significant digits and a power of ten:
// "1,0·10³⁰ m", "5,0·10⁻³ m". Exact to its last digit for every finite extended value, and
// the same whatever the locale.
std::string MetreText(Extended metres);

// A stagger, whose side the sign tells: "+0,30 m", "−0,30 m", "0,00 m".
std::string StaggerText(Extended metres);

}  // namespace drahtolin
