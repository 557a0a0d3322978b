// The float32 nearest to an extended value: the rounding boundaries typed by their bits, and
// on the x87 every value against the FPU's own conversion.
#include "model3d/Float32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "arith/CheckedArithmetic.h"

namespace drahtolin {
namespace {

std::uint32_t FloatBits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

struct TCase {
  const char* What;
  std::uint16_t SignExponent;
  std::uint64_t Significand;
  std::uint32_t Expected;
};

// Exponent 0x3FFF is 2^0; a float keeps the top 24 bits of the 64, so 2^-24 relative is the
// 25th bit (0x0000008000000000 above 1).
const TCase Cases[] = {
    {"zero", 0x0000, 0, 0x00000000},
    {"negative zero", 0x8000, 0, 0x80000000},
    {"one", 0x3FFF, 0x8000000000000000ull, 0x3F800000},
    {"the extended 0.1", 0x3FFB, 0xCCCCCCCCCCCCCCCDull, 0x3DCCCCCD},
    {"-5", 0xC001, 0xA000000000000000ull, 0xC0A00000},
    {"1 + 2^-24, a tie, to even below", 0x3FFF, 0x8000008000000000ull, 0x3F800000},
    {"1 + 2^-24 + 2^-63, above the tie", 0x3FFF, 0x8000008000000001ull, 0x3F800001},
    {"1 + 3 * 2^-24, a tie, to even above", 0x3FFF, 0x8000018000000000ull, 0x3F800002},
    {"just below 2, rounds up into the next binade", 0x3FFF, 0xFFFFFFFFFFFFFFFFull, 0x40000000},
    {"the largest float", 0x407E, 0xFFFFFF0000000000ull, 0x7F7FFFFF},
    {"just below the largest float's upper tie", 0x407E, 0xFFFFFF7FFFFFFFFFull, 0x7F7FFFFF},
    {"2^-126, the smallest normal", 0x3F81, 0x8000000000000000ull, 0x00800000},
    {"2^-149, the smallest subnormal", 0x3F6A, 0x8000000000000000ull, 0x00000001},
    {"2^-150, a tie, to even zero", 0x3F69, 0x8000000000000000ull, 0x00000000},
    {"above 2^-150", 0x3F69, 0x8000000000000001ull, 0x00000001},
    {"3 * 2^-150, a tie, to even 2 units", 0x3F6A, 0xC000000000000000ull, 0x00000002},
    {"2^-126 - 2^-150, a tie between subnormal and normal", 0x3F80, 0xFFFFFF0000000000ull,
     0x00800000},
    {"-2^-140, a negative subnormal", 0xBF73, 0x8000000000000000ull, 0x80000200},
    {"an extended subnormal", 0x0000, 0x0000000000000001ull, 0x00000000},
};

TEST(NearestFloat32, RoundsAtEachBoundaryToNearestEven) {
  for (const TCase& c : Cases) {
    EXPECT_EQ(FloatBits(NearestFloat32(FromBits(c.SignExponent, c.Significand))), c.Expected)
        << c.What;
  }
}

TEST(NearestFloat32, BeyondTheRangeIsAnOverflow) {
  // The upper tie of the largest float rounds to even, which is 2^128.
  EXPECT_THROW(NearestFloat32(FromBits(0x407E, 0xFFFFFF8000000000ull)), EOverflow);
  EXPECT_THROW(NearestFloat32(FromBits(0xC07F, 0x8000000000000000ull)), EOverflow);
  EXPECT_THROW(NearestFloat32(FromBits(0x7FFF, 0x8000000000000000ull)), EOverflow);
}

#ifndef DRAHTOLIN_SOFT_EXTENDED
// The x87 rounds long double to float by the control word's rounding, to nearest here.
TEST(NearestFloat32, AgreesWithTheFpuAcrossTheFloatRange) {
  std::mt19937_64 random(24);
  for (int i = 0; i < 200000; ++i) {
    // Exponents from below the subnormals to beyond the largest float, every significand.
    const auto exponent = static_cast<std::uint16_t>(0x3F60 + random() % 0x130);
    const std::uint64_t significand = random() | 0x8000000000000000ull;
    const std::uint16_t sign = (random() & 1) != 0 ? 0x8000 : 0;
    const Extended value = FromBits(static_cast<std::uint16_t>(sign | exponent), significand);
    const float fpu = static_cast<float>(value);
    if (FloatBits(fpu) == 0x7F800000 || FloatBits(fpu) == 0xFF800000) {
      EXPECT_THROW(NearestFloat32(value), EOverflow);
    } else {
      ASSERT_EQ(FloatBits(NearestFloat32(value)), FloatBits(fpu))
          << std::hex << exponent << " " << significand;
    }
  }
}
#endif

}  // namespace
}  // namespace drahtolin
