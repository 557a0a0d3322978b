#pragma once

#include "generator/HeadspanTypes.h"

namespace drahtolin {

// The span wire's 2(N + 1) point records; leaves FaceCounter at N - 1.
void WriteSpanWirePoints(THeadspanRun& run, const THeadspanInput& input);
// The span wire's N face records.
void WriteSpanWireFaces(THeadspanRun& run, const THeadspanInput& input);

// The points WriteSpanWirePoints writes, upper before lower, pair 0 first, handed to visit
// instead; updates X and FaceCounter the same way.
void VisitSpanWirePoints(THeadspanRun& run, const THeadspanInput& input,
                         const TPointVisitor& visit);

}  // namespace drahtolin
