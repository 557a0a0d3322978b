#pragma once

#include "generator/HeadspanTypes.h"

namespace drahtolin {

// The droppers' points, then both cross wires' points.
void WriteDropperAndCrossWirePoints(THeadspanRun& run, const THeadspanInput& input);
// The droppers' faces, then both cross wires' faces, continuing FaceCounter.
void WriteDropperAndCrossWireFaces(THeadspanRun& run, const THeadspanInput& input);

// The points WriteDropperAndCrossWirePoints writes, in their order and form, handed to visit
// instead; sets X the same way.
void VisitDropperAndCrossWirePoints(THeadspanRun& run, const THeadspanInput& input,
                                    const TPointVisitor& visit);

}  // namespace drahtolin
