#pragma once

namespace drahtolin {

// Holds the x87 unit in the state the conversions and the geometry are defined for (round to
// nearest, ties to even; 64-bit precision; all exceptions masked) for the guard's lifetime,
// and gives the caller back exactly the environment it had: rounding, precision, traps and
// the sticky flags. Nestable; cheap when the caller already runs in that state.
class TFpuEnvironmentGuard {
 public:
  TFpuEnvironmentGuard();
  ~TFpuEnvironmentGuard();
  TFpuEnvironmentGuard(const TFpuEnvironmentGuard&) = delete;
  TFpuEnvironmentGuard& operator=(const TFpuEnvironmentGuard&) = delete;

 private:
  // Room for a saved fenv_t without including <cfenv> here.
  alignas(16) unsigned char saved_[64];
  bool restoreWhole_ = false;
  unsigned short savedStatus_ = 0;
};

}  // namespace drahtolin
