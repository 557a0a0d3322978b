#pragma once

#include <fenv.h>

#include <cstdint>
#include <ostream>

namespace drahtolin::test {

#if defined(__i386__) || defined(__x86_64__)

// The x87 control and status words and the SSE control register, read and written with the
// instructions themselves: glibc's <fpu_control.h> and fegetexcept/feenableexcept are not
// everywhere (MinGW-w64 has neither). The FE_* exception values are the hardware's bits on
// both.
using fpu_control_t = std::uint16_t;
constexpr fpu_control_t PrecisionBits = 0x300;
constexpr fpu_control_t ExtendedPrecision = 0x300;
constexpr fpu_control_t DoublePrecision = 0x200;
constexpr fpu_control_t SinglePrecision = 0x000;
constexpr int ExceptionBits = 0x3F;

inline fpu_control_t ReadControlWord() {
  fpu_control_t control;
  asm volatile("fnstcw %0" : "=m"(control) : : "memory");
  return control;
}

inline void WriteControlWord(fpu_control_t control) {
  asm volatile("fldcw %0" : : "m"(control) : "memory");
}

inline std::uint32_t ReadMxcsr() {
  std::uint32_t mxcsr;
  asm volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
  return mxcsr;
}

inline void WriteMxcsr(std::uint32_t mxcsr) {
  asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

// The exceptions that trap: unmasked in the x87 unit or in SSE.
inline int EnabledTraps() {
  return (~ReadControlWord() & ExceptionBits) | (~(ReadMxcsr() >> 7) & ExceptionBits);
}

// Unmasks the given exceptions in both units, as glibc's feenableexcept does.
inline void EnableTraps(int excepts) {
  excepts &= ExceptionBits;
  WriteControlWord(static_cast<fpu_control_t>(ReadControlWord() & ~excepts));
  WriteMxcsr(ReadMxcsr() & ~(static_cast<std::uint32_t>(excepts) << 7));
}

// The state at program start on Linux and with MinGW-w64: all exceptions masked, no flags,
// 64-bit precision, rounding to nearest, in both units.
inline void ResetFpu() {
  asm volatile("fninit" : : : "memory");
  WriteMxcsr(0x1F80);
}

#else

// Without the x87 (64-bit ARM) a caller's environment is its rounding mode and its flags:
// precision control is the x87's own, and traps are optional there and seldom built. Our
// type must leave both alone and round the same under each.
using fpu_control_t = std::uint16_t;
constexpr fpu_control_t PrecisionBits = 0;
constexpr fpu_control_t ExtendedPrecision = 0;
constexpr fpu_control_t DoublePrecision = 0;
constexpr fpu_control_t SinglePrecision = 0;

inline fpu_control_t ReadControlWord() {
  return 0;
}
inline void WriteControlWord(fpu_control_t) {}
inline int EnabledTraps() {
  return 0;
}
inline void EnableTraps(int) {}
inline void ResetFpu() {
  fesetenv(FE_DFL_ENV);
}

#endif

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
  state.Control = ReadControlWord();
#if defined(__i386__) || defined(__x86_64__)
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status) : : "memory");
  state.X87Flags = status & 0x7F;
#endif
  state.Rounding = fegetround();
  state.RaisedFlags = fetestexcept(FE_ALL_EXCEPT);
  state.EnabledTraps = EnabledTraps();
  return state;
}

// An environment a caller might run in when it calls the number core.
struct TCallerEnvironment {
  const char* Name;  // a test-name suffix
  int Rounding;
  fpu_control_t Precision;  // ExtendedPrecision, DoublePrecision or SinglePrecision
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
    {"Default", FE_TONEAREST, ExtendedPrecision, 0, 0},
    {"InexactRaised", FE_TONEAREST, ExtendedPrecision, FE_INEXACT, 0},
    {"UnderflowRaised", FE_TONEAREST, ExtendedPrecision, FE_UNDERFLOW, 0},
    {"Upward", FE_UPWARD, ExtendedPrecision, 0, 0},
    {"TowardZeroDoublePrecisionUnderflowRaised", FE_TOWARDZERO, DoublePrecision, FE_UNDERFLOW, 0},
    {"DownwardSinglePrecisionTrapsUnmasked", FE_DOWNWARD, SinglePrecision, FE_UNDERFLOW,
     FE_INEXACT | FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID},
};

// Puts the environment in place, runs the operation, and returns the state just before and
// just after it; the default environment is back in place on return.
template <typename Operation>
void RunInEnvironment(const TCallerEnvironment& environment, Operation operation, TFpuState& before,
                      TFpuState& after) {
  ResetFpu();
  fesetround(environment.Rounding);
  WriteControlWord(
      static_cast<fpu_control_t>((ReadControlWord() & ~PrecisionBits) | environment.Precision));
  feraiseexcept(environment.Flags);
  EnableTraps(environment.Traps);
  before = ReadFpuState();
  operation();
  after = ReadFpuState();
  ResetFpu();
}

}  // namespace drahtolin::test
