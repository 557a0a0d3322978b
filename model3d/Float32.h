#pragma once

#include "arith/ExtendedReal.h"

namespace drahtolin {

// The float32 nearest to an extended value, ties to even, computed from its bits so that
// every platform gives the same float, whether Extended is the x87's or our own type.
// Raises EOverflow where the value lies beyond float32's range, which would round to
// infinity: a glTF position must be finite.
float NearestFloat32(Extended value);

}  // namespace drahtolin
