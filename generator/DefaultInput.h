#pragma once

#include "generator/HeadspanTypes.h"

namespace drahtolin {

// The window's default texts written with the given decimal separator: "4,2", "5,35" and
// "2,4" under ",", "4.2", "5.35" and "2.4" under ".", so that a default always reads under
// the separator it was made for. Gaps and file name as in THeadspanInput.
THeadspanInput DefaultHeadspanInput(char separator);

}  // namespace drahtolin
