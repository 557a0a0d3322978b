#pragma once

#include "generator/HeadspanTypes.h"

namespace drahtolin {

// The span wire's 2(N + 1) point records; leaves FaceCounter at N - 1.
void WriteSpanWirePoints(THeadspanRun& run, const THeadspanInput& input);
// The span wire's N face records.
void WriteSpanWireFaces(THeadspanRun& run, const THeadspanInput& input);

}  // namespace drahtolin
