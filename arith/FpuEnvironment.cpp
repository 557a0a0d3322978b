#include "arith/FpuEnvironment.h"

#include <cfenv>
#include <cstring>

#ifndef DRAHTOLIN_SOFT_EXTENDED

namespace drahtolin {

static_assert(sizeof(std::fenv_t) <= 64, "the guard's room for the environment is too small");

void TFpuEnvironmentGuard::SaveAndSetWhole() {
  std::fenv_t* saved = reinterpret_cast<std::fenv_t*>(saved_);
  std::fegetenv(saved);
  restoreWhole_ = true;
  // Keep the bits outside rounding, precision and masks (the reserved ones) as they were.
  std::uint16_t control =
      static_cast<std::uint16_t>((saved->__control_word & ~ControlBits) | WantedControl);
  // Clear the flags first: loading a control word that unmasks a pending flag would trap at
  // the next instruction, and the flags inside the scope are ours.
  asm volatile("fnclex");
  asm volatile("fldcw %0" : : "m"(control));
}

void TFpuEnvironmentGuard::RestoreWhole() {
  std::fesetenv(reinterpret_cast<const std::fenv_t*>(saved_));
}

// The caller had flags of its own and the scope raised others: put back exactly the caller's
// x87 flags. The SSE state is read and written back unchanged.
void TFpuEnvironmentGuard::RestoreFlags(std::uint16_t flags) {
  std::fenv_t environment;
  std::fegetenv(&environment);
  environment.__status_word =
      static_cast<unsigned short>((environment.__status_word & ~ExceptionFlagBits) | flags);
  std::fesetenv(&environment);
}

}  // namespace drahtolin

#endif
