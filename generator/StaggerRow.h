#pragma once

#include "arith/CheckedArithmetic.h"
#include "generator/DecimalParsing.h"
#include "generator/HeadspanTypes.h"

namespace drahtolin {

// The stagger of track 1..20: 0 for an empty text, otherwise its value; raises EConvertError
// for a text that is no number.
inline TCheckedReal StaggerValue(const THeadspanInput& input, int track) {
  const std::string& text = input.StaggerTexts[static_cast<std::size_t>(track - 1)];
  if (text.empty()) {
    return TCheckedReal(Extended(0));
  }
  return TCheckedReal(TextToReal(text));
}

}  // namespace drahtolin
