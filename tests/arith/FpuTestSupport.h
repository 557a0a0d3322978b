#pragma once

#include <fenv.h>
#include <fpu_control.h>

#include <cstdint>
#include <ostream>

namespace drahtolin::test {

// What a caller can observe of the floating-point environment.
struct TFpuState {
  fpu_control_t Control;
  std::uint16_t X87Flags;  // all sticky bits of the status word, the denormal flag included
  int Rounding;
  int RaisedFlags;  // fetestexcept: x87 and SSE together
  int EnabledTraps;

  bool operator==(const TFpuState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TFpuState& s) {
  return out << std::hex << "control " << s.Control << ", x87 flags " << s.X87Flags << ", rounding "
             << s.Rounding << ", raised " << s.RaisedFlags << ", traps " << s.EnabledTraps
             << std::dec;
}

inline TFpuState ReadFpuState() {
  TFpuState state{};
  _FPU_GETCW(state.Control);
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status) : : "memory");
  state.X87Flags = status & 0x7F;
  state.Rounding = fegetround();
  state.RaisedFlags = fetestexcept(FE_ALL_EXCEPT);
  state.EnabledTraps = fegetexcept();
  return state;
}

// An environment a caller might run in when it calls the number core.
struct TCallerEnvironment {
  const char* Name;  // a test-name suffix
  int Rounding;
  fpu_control_t Precision;  // _FPU_EXTENDED, _FPU_DOUBLE or _FPU_SINGLE
  int Flags;                // raised before the call
  int Traps;                // unmasked before the call
};

inline std::ostream& operator<<(std::ostream& out, const TCallerEnvironment& e) {
  return out << e.Name;
}

// The default state, the same with flags already raised (the geometry's usual state), and
// states that differ in rounding, precision and traps. A trap is never unmasked for a flag
// that is already raised, which would fire at the next x87 instruction.
inline const TCallerEnvironment CallerEnvironments[] = {
    {"Default", FE_TONEAREST, _FPU_EXTENDED, 0, 0},
    {"InexactRaised", FE_TONEAREST, _FPU_EXTENDED, FE_INEXACT, 0},
    {"UnderflowRaised", FE_TONEAREST, _FPU_EXTENDED, FE_UNDERFLOW, 0},
    {"Upward", FE_UPWARD, _FPU_EXTENDED, 0, 0},
    {"TowardZeroDoublePrecisionUnderflowRaised", FE_TOWARDZERO, _FPU_DOUBLE, FE_UNDERFLOW, 0},
    {"DownwardSinglePrecisionTrapsUnmasked", FE_DOWNWARD, _FPU_SINGLE, FE_UNDERFLOW,
     FE_INEXACT | FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID},
};

// Puts the environment in place, runs the operation, and returns the state just before and
// just after it; the default environment is back in place on return.
template <typename Operation>
void RunInEnvironment(const TCallerEnvironment& environment, Operation operation, TFpuState& before,
                      TFpuState& after) {
  fesetenv(FE_DFL_ENV);
  fesetround(environment.Rounding);
  fpu_control_t control;
  _FPU_GETCW(control);
  control = static_cast<fpu_control_t>((control & ~_FPU_EXTENDED) | environment.Precision);
  _FPU_SETCW(control);
  feraiseexcept(environment.Flags);
  feenableexcept(environment.Traps);
  before = ReadFpuState();
  operation();
  after = ReadFpuState();
  fesetenv(FE_DFL_ENV);
}

}  // namespace drahtolin::test
