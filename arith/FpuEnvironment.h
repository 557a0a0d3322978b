#pragma once

#include <cstdint>

namespace drahtolin {

#ifdef DRAHTOLIN_SOFT_EXTENDED

// Our own extended arithmetic touches no floating-point unit: there is nothing to hold or to
// give back.
class TFpuEnvironmentGuard {
 public:
  TFpuEnvironmentGuard() {}
  TFpuEnvironmentGuard(const TFpuEnvironmentGuard&) = delete;
  TFpuEnvironmentGuard& operator=(const TFpuEnvironmentGuard&) = delete;
};

#else

// Holds the x87 unit in the state the conversions and the geometry are defined for (round to
// nearest, ties to even; 64-bit precision; all exceptions masked) for the guard's lifetime,
// and gives the caller back exactly the environment it had: rounding, precision, traps and
// the sticky flags. Nestable; cheap when the caller already runs in that state.
//
// The fast path reads the control and status words only: when the control word is already
// right, nothing is saved, and at the end only flags raised inside the scope are undone.
// The whole environment is saved and reloaded only when the control word differs.
class TFpuEnvironmentGuard {
 public:
  TFpuEnvironmentGuard() {
    const std::uint16_t control = ReadControlWord();
    savedStatus_ = static_cast<std::uint16_t>(ReadStatusWord() & ExceptionFlagBits);
    if ((control & ControlBits) != WantedControl) {
      SaveAndSetWhole(control);
    }
  }

  ~TFpuEnvironmentGuard() {
    if (restoreWhole_) {
      RestoreWhole();
      return;
    }
    const std::uint16_t flags = ReadStatusWord() & ExceptionFlagBits;
    if (flags == savedStatus_) {
      return;
    }
    if (savedStatus_ == 0) {
      asm volatile("fnclex" : : : "memory");
    } else {
      RestoreFlags(savedStatus_);
    }
  }

  TFpuEnvironmentGuard(const TFpuEnvironmentGuard&) = delete;
  TFpuEnvironmentGuard& operator=(const TFpuEnvironmentGuard&) = delete;

 private:
  // Exception masks (bits 0-5), precision control (8-9) and rounding control (10-11).
  static constexpr std::uint16_t ControlBits = 0x0F3F;
  // All six exceptions masked, 64-bit precision, round to nearest.
  static constexpr std::uint16_t WantedControl = 0x033F;
  // The six sticky exception flags and the stack-fault flag of the status word.
  static constexpr std::uint16_t ExceptionFlagBits = 0x007F;

  // The "memory" clobbers keep the compiler from moving the guarded scope's stores, and with
  // them its arithmetic, across the reads of the words.
  static std::uint16_t ReadControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word) : : "memory");
    return word;
  }
  static std::uint16_t ReadStatusWord() {
    std::uint16_t word;
    asm volatile("fnstsw %0" : "=am"(word) : : "memory");
    return word;
  }

  void SaveAndSetWhole(std::uint16_t control);
  void RestoreWhole();
  static void RestoreFlags(std::uint16_t flags);

  // What the slow path gives back besides the flags: the caller's control word and its SSE
  // control and status register, which the scope's double arithmetic may raise flags in.
  std::uint16_t savedControl_ = 0;
  std::uint32_t savedMxcsr_ = 0;
  bool restoreWhole_ = false;
  std::uint16_t savedStatus_ = 0;
};

#endif

}  // namespace drahtolin
