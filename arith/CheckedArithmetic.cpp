/*
 * Holds the throws that the inline checked operators branch to.
 */
#include "arith/CheckedArithmetic.h"

namespace drahtolin {

void RaiseOverflow() {
  throw EOverflow();
}

void RaiseZeroDivide() {
  throw EZeroDivide();
}

}  // namespace drahtolin
