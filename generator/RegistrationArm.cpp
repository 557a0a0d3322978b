/*
 * Computes an arm's corners in checked arithmetic and hands them to the visitor, upper end first
 * and left before right.
 */
#include "generator/RegistrationArm.h"

#include "generator/WireConstants.h"

namespace drahtolin {

void VisitRegistrationArm(const THeadspanRun& run, TCheckedReal x, TCheckedReal stagger,
                          const TPointVisitor& visit) {
  const TCheckedReal c(run.ContactWireHeight);
  const TCheckedReal top = c + LowerWireBottomAboveContact;
  // With x = 3 and stagger 0.3 the lower end runs from 3.2 to 3.4.
  const TCheckedReal contact = x + stagger;
  visit(true, (x - HalfWidth).Value(), top.Value());
  visit(true, (x + HalfWidth).Value(), top.Value());
  visit(true, (contact - HalfWidth).Value(), c.Value());
  visit(true, (contact + HalfWidth).Value(), c.Value());
}

}  // namespace drahtolin
