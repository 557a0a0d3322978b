#pragma once

#include "generator/HeadspanTypes.h"

namespace drahtolin {

// The droppers' points, then both cross wires' points.
void WriteDropperAndCrossWirePoints(THeadspanRun& run, const THeadspanInput& input);
// The droppers' faces, then both cross wires' faces, continuing FaceCounter.
void WriteDropperAndCrossWireFaces(THeadspanRun& run, const THeadspanInput& input);

}  // namespace drahtolin
