#pragma once

#include "arith/CheckedArithmetic.h"
#include "arith/ExtendedReal.h"

namespace drahtolin {

// The extended values nearest to 0.1, 0.2 and 0.4 (one significand, three exponents), built
// from their bits: a double widened to extended would differ in the low bits and so in the
// file. Nothing reads them during static initialisation.
inline const TCheckedReal HalfWidth{FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCDull)};
inline const TCheckedReal LowerWireBottomAboveContact{FromBits(0x3FFC, 0xCCCCCCCCCCCCCCCDull)};
inline const TCheckedReal LowerWireTopAboveContact{FromBits(0x3FFD, 0xCCCCCCCCCCCCCCCDull)};
inline constexpr TCheckedReal Two{2.0L};

}  // namespace drahtolin
