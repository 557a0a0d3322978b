#pragma once

#include <string>
#include <vector>

#include "generator/HeadspanOutline.h"

namespace drahtolin {

// Where a headspan leaves what railways build, one German sentence each, naming the track or
// gap, the value and the limit: track spacing under 4,00 m, a contact-wire height outside
// 4,95 to 6,50 m, a stagger beyond ±0,40 m, a dropper of length 0, cross wires that overlap
// (a distance of the parallel wires under 0,50 m), a negative sag, a negative gap. Advice only:
// nothing that writes a file reads them.
std::vector<std::string> HeadspanHints(const THeadspanOutline& outline);

// The hints of the headspan the texts give; none where a run would not write it.
std::vector<std::string> HeadspanHintsOfTexts(const THeadspanInput& input);

}  // namespace drahtolin
