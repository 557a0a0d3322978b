#include "arith/FpuEnvironment.h"

#ifndef DRAHTOLIN_SOFT_EXTENDED

namespace drahtolin {

// Through the instructions themselves rather than fegetenv and fesetenv: those live in the C
// library's mathematics (libm), which every program that calls them loads and links at each
// start, though the slow path is seldom taken.
namespace {

// The x87 environment as fnstenv stores it, in protected mode and in 64-bit mode alike.
struct TX87Environment {
  std::uint16_t Control;
  std::uint16_t Unused0;
  std::uint16_t Status;
  std::uint16_t Unused1;
  std::uint16_t Tag;
  std::uint16_t Unused2;
  std::uint32_t InstructionOffset;
  std::uint16_t InstructionSelector;
  std::uint16_t Opcode;
  std::uint32_t OperandOffset;
  std::uint16_t OperandSelector;
  std::uint16_t Unused3;
};
static_assert(sizeof(TX87Environment) == 28, "fnstenv stores 28 bytes");

// fnstenv masks every exception once it has stored; fldenv puts the stored state back.
TX87Environment ReadX87Environment() {
  TX87Environment environment;
  asm volatile("fnstenv %0\n\tfldenv %0" : "+m"(environment) : : "memory");
  return environment;
}

// The tag word and the stack top stay the present ones: a value the compiler keeps on the
// register stack across the end of the scope (a return value) must stay there.
void WriteX87Flags(std::uint16_t flagBits, std::uint16_t flags, std::uint16_t controlBits,
                   std::uint16_t control) {
  TX87Environment environment = ReadX87Environment();
  environment.Status = static_cast<std::uint16_t>((environment.Status & ~flagBits) | flags);
  environment.Control =
      static_cast<std::uint16_t>((environment.Control & ~controlBits) | (control & controlBits));
  asm volatile("fldenv %0" : : "m"(environment) : "memory");
}

}  // namespace

void TFpuEnvironmentGuard::SaveAndSetWhole(std::uint16_t control) {
  savedControl_ = control;
  asm volatile("stmxcsr %0" : "=m"(savedMxcsr_) : : "memory");
  restoreWhole_ = true;
  // Keep the bits outside rounding, precision and masks (the reserved ones) as they were.
  const auto wanted = static_cast<std::uint16_t>((control & ~ControlBits) | WantedControl);
  // Clear the flags first: loading a control word that unmasks a pending flag would trap at
  // the next instruction, and the flags inside the scope are ours.
  asm volatile("fnclex" : : : "memory");
  asm volatile("fldcw %0" : : "m"(wanted) : "memory");
}

// The caller's rounding, precision and masks, its x87 flags and its SSE register, in one load
// each, so that no flag of the scope meets a caller's unmasked trap.
void TFpuEnvironmentGuard::RestoreWhole() {
  WriteX87Flags(ExceptionFlagBits, savedStatus_, ControlBits, savedControl_);
  asm volatile("ldmxcsr %0" : : "m"(savedMxcsr_) : "memory");
}

// The caller had flags of its own and the scope raised others: put back exactly the caller's
// x87 flags. The SSE register is left as it is.
void TFpuEnvironmentGuard::RestoreFlags(std::uint16_t flags) {
  WriteX87Flags(ExceptionFlagBits, flags, 0, 0);
}

}  // namespace drahtolin

#endif
