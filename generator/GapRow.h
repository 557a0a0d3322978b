#pragma once

#include <cstddef>

#include "arith/CheckedArithmetic.h"
#include "generator/DecimalParsing.h"
#include "generator/HeadspanTypes.h"

namespace drahtolin {

// Which gaps are used is decided by the text, byte for byte: "0,0" or "00" is a gap of length
// zero, not the end of the row.
inline bool GapTextIsZero(const THeadspanInput& input, int gap) {
  return input.GapTexts[static_cast<std::size_t>(gap - 1)] == "0";
}

// The value of gap 1..21; raises EConvertError for a text that is no number.
inline TCheckedReal GapValue(const THeadspanInput& input, int gap) {
  return TCheckedReal(TextToReal(input.GapTexts[static_cast<std::size_t>(gap - 1)]));
}

}  // namespace drahtolin
