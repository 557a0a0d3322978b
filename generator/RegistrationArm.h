#pragma once

#include "arith/CheckedArithmetic.h"
#include "generator/HeadspanTypes.h"

namespace drahtolin {

// The four points of one track's registration arm, indented: from the lower cross wire's
// lower edge (C + 0.2) beside the track at x down to the contact point x + stagger at the
// contact-wire height C, each end 0.2 wide.
void VisitRegistrationArm(const THeadspanRun& run, TCheckedReal x, TCheckedReal stagger,
                          const TPointVisitor& visit);

}  // namespace drahtolin
