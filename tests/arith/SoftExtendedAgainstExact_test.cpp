// Our 80-bit arithmetic against the exact reference, with no x87 involved: so it runs in every
// build, and in those whose numbers are all computed by this type (the soft build on x86, 64-bit
// ARM under qemu, WebAssembly under Node) it is what guards the rounding. The operands are
// built so that one bit decides each result: ties and near-ties at every shift into the
// subnormals, quotients whose remainder alone tells a tie from a near-tie, roundings that
// carry into the exponent; then structured random operands at every such shift.
// DRAHTOLIN_SOFT_EXACT_OPERATIONS sets the random operations per shift and operation (a long
// tier; the default keeps the run to a second or so under an emulator).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "arith/SoftExtended.h"
#include "tests/arith/ExactExtended.h"

namespace drahtolin {
namespace {

using TWide = unsigned __int128;
using test::Describe;

constexpr std::uint64_t Top = 1ull << 63;
constexpr int Bias = 16383;

enum class TOperation { Add, Subtract, Multiply, Divide };

const char* NameOf(TOperation operation) {
  switch (operation) {
    case TOperation::Add:
      return " + ";
    case TOperation::Subtract:
      return " - ";
    case TOperation::Multiply:
      return " * ";
    case TOperation::Divide:
      return " / ";
  }
  return " ? ";
}

bool Negative(TExtendedBits bits) {
  return (bits.SignExponent & 0x8000) != 0;
}
TExtendedBits MagnitudeOf(TExtendedBits bits) {
  return {bits.Significand, static_cast<std::uint16_t>(bits.SignExponent & 0x7FFF)};
}
TExtendedBits WithSign(TExtendedBits bits, bool negative) {
  return {bits.Significand,
          static_cast<std::uint16_t>(bits.SignExponent | (negative ? 0x8000 : 0))};
}

// The exactly rounded result for finite, non-zero operands; signs as IEEE round to nearest
// gives them (an exact cancellation is +0, an underflow to zero keeps its sign).
TExtendedBits Exact(TOperation operation, TExtendedBits a, TExtendedBits b) {
  const TExtendedBits x = MagnitudeOf(a);
  const TExtendedBits y = MagnitudeOf(b);
  switch (operation) {
    case TOperation::Multiply:
      return WithSign(test::NearestProduct(x, y), Negative(a) != Negative(b));
    case TOperation::Divide:
      return WithSign(test::NearestQuotient(x, y), Negative(a) != Negative(b));
    case TOperation::Subtract:
      return Exact(TOperation::Add, a, WithSign(y, !Negative(b)));
    case TOperation::Add:
      break;
  }
  if (Negative(a) == Negative(b)) {
    return WithSign(test::NearestSum(x, y), Negative(a));
  }
  if (test::MagnitudeBelow(x, y)) {
    return WithSign(test::NearestDifference(y, x), Negative(b));
  }
  const TExtendedBits difference = test::NearestDifference(x, y);
  return difference.Significand == 0 ? difference : WithSign(difference, Negative(a));
}

TExtendedBits Ours(TOperation operation, TExtendedBits a, TExtendedBits b) {
  const TSoftExtended x = TSoftExtended::FromBits(a.SignExponent, a.Significand);
  const TSoftExtended y = TSoftExtended::FromBits(b.SignExponent, b.Significand);
  TSoftExtended result;
  switch (operation) {
    case TOperation::Add:
      result = x + y;
      break;
    case TOperation::Subtract:
      result = x - y;
      break;
    case TOperation::Multiply:
      result = x * y;
      break;
    case TOperation::Divide:
      result = x / y;
      break;
  }
  return {result.Significand(), result.SignExponent()};
}

// Each operand in either sign: the rounding of the magnitude must not depend on it.
void ExpectExactlyRounded(TOperation operation, TExtendedBits a, TExtendedBits b,
                          const std::string& what) {
  for (int signs = 0; signs < 4; ++signs) {
    const TExtendedBits x = WithSign(a, (signs & 1) != 0);
    const TExtendedBits y = WithSign(b, (signs & 2) != 0);
    ASSERT_EQ(Describe(Ours(operation, x, y)), Describe(Exact(operation, x, y)))
        << what << ": " << Describe(x) << NameOf(operation) << Describe(y);
  }
}

TExtendedBits Normal(int field, std::uint64_t significand) {
  return {significand, static_cast<std::uint16_t>(field)};
}

// Two fields, both normal, whose product's leading bit lies `shift` places below the smallest
// normal's when the 128-bit product of the significands needs 127 or 128 bits.
std::pair<int, int> FieldsForProductShift(int shift, std::uint64_t a, std::uint64_t b) {
  const bool wide = (TWide(a) * b) >> 127 != 0;
  const int sum = Bias + 1 - shift - (wide ? 1 : 0);
  const int first = 6000 + shift % 5;
  return {first, sum - first};
}

struct TProductRow {
  const char* What;
  std::uint64_t A;
  std::uint64_t B;
};

// At shift s the result keeps the product's top 64 - s bits, the next bit is the rounding bit,
// and the sticky bit must carry everything below it, also what the shift moves out of the 128
// bits. The rows put the rounding bit on with nothing below it (a tie), with only the lowest
// bits below it (a near-tie that must round up), or off with ones below (one that must not).
TEST(SoftExtendedAgainstExactTest, ProductsNearTiesAtEveryShiftIntoTheSubnormals) {
  for (int shift = 0; shift <= 66; ++shift) {
    const std::uint64_t half = shift >= 1 && shift <= 63 ? 1ull << (shift - 1) : 0;
    std::vector<TProductRow> rows;
    if (shift >= 1 && shift <= 63) {
      rows.push_back({"a tie", Top, Top + half});
    }
    if (shift >= 2 && shift <= 63) {
      // (2^63 + u)(2^63 + v) = 2^126 + (u + v) 2^63 + uv: u + v places the rounding bit, uv
      // lies in the lowest bits.
      rows.push_back({"a tie and the lowest bits", Top + 1, Top + half - 1});
      rows.push_back({"just below a tie", Top + 1, Top + half - 2});
    }
    if (shift == 1) {
      // The product is 0x9249...2450000000000000001: rounding bit 64, then only bit 0.
      rows.push_back({"a tie and bit 0", 0xFFFFFFFFFFFFFFF9ull, 0x9249249249249249ull});
    }
    if (shift == 64) {
      // Half the smallest subnormal: alone a tie towards zero, with more below it one quantum.
      rows.push_back({"half the smallest subnormal", Top, Top});
      rows.push_back({"half the smallest subnormal and more", Top + 1, ~0ull});
    }
    // Twice the product is 64 ones, then the rounding bit and more: rounding carries.
    rows.push_back({"a carry", 0x9027C4D1C386BBC4ull, 0xE34F72048812C911ull});
    rows.push_back({"all ones", ~0ull, ~0ull});
    for (const TProductRow& row : rows) {
      const auto [first, second] = FieldsForProductShift(shift, row.A, row.B);
      ExpectExactlyRounded(TOperation::Multiply, Normal(first, row.A), Normal(second, row.B),
                           std::string(row.What) + " at shift " + std::to_string(shift));
    }
  }
}

// Check the fixtures above: they are only worth what their bit patterns are.
TEST(SoftExtendedAgainstExactTest, TheProductFixturesHaveTheirBitPatterns) {
  const TWide bitZero = TWide(0xFFFFFFFFFFFFFFF9ull) * 0x9249249249249249ull;
  EXPECT_EQ(static_cast<std::uint64_t>(bitZero), 1u);
  EXPECT_EQ(static_cast<std::uint64_t>(bitZero >> 64) & 3, 1u);
  EXPECT_EQ(bitZero >> 127, 1u);
  const TWide carry = TWide(0x9027C4D1C386BBC4ull) * 0xE34F72048812C911ull;
  EXPECT_EQ(static_cast<std::uint64_t>(carry >> 63), ~0ull);
  EXPECT_EQ(static_cast<std::uint64_t>(carry >> 62) & 1, 1u);
  EXPECT_EQ(carry >> 127, 0u);
}

// The inverse of an odd number modulo 2^64, by Newton's iteration (each step doubles the
// correct low bits).
std::uint64_t InverseModulo2To64(std::uint64_t odd) {
  std::uint64_t inverse = odd;
  for (int i = 0; i < 6; ++i) {
    inverse *= 2 - odd * inverse;
  }
  return inverse;
}

// a / b = (T + delta / b) / 2^64 with T odd and 65 bits long, delta = +1 or -1: the 128
// quotient bits are T's 65 followed by zeros (or by ones for -1), so only the remainder tells
// the tie's sides apart. b * T = a * 2^64 - delta gives T from b's inverse.
TEST(SoftExtendedAgainstExactTest, QuotientsWhoseRemainderAloneDecides) {
  std::mt19937_64 random(20270104);
  int built = 0;
  while (built < 64) {
    const std::uint64_t b = random() | Top | 1;
    for (const int delta : {1, -1}) {
      // T = 2^64 + low, and b * low + delta a multiple of 2^64: a = b + (b * low + delta) / 2^64.
      const std::uint64_t low = delta > 0 ? 0 - InverseModulo2To64(b) : InverseModulo2To64(b);
      const TWide rest = delta > 0 ? TWide(b) * low + 1 : TWide(b) * low - 1;
      ASSERT_EQ(static_cast<std::uint64_t>(rest), 0u);
      const TWide sum = TWide(b) + (rest >> 64);
      if (sum >> 64 != 0) {
        continue;  // a would need 65 bits
      }
      const std::uint64_t a = static_cast<std::uint64_t>(sum);
      const std::string what = delta > 0 ? "above a tie" : "below a tie";
      // In the normals, then shifted into the subnormals at a random place.
      const int field = 16100 + static_cast<int>(random() % 16000);
      ExpectExactlyRounded(TOperation::Divide, Normal(field, a), Normal(field, b), what);
      ExpectExactlyRounded(TOperation::Divide, Normal(field, a), Normal(field - 16000, b), what);
      const int shift = static_cast<int>(random() % 66);
      ExpectExactlyRounded(TOperation::Divide, Normal(100, a), Normal(100 + Bias - 1 + shift, b),
                           what + " at shift " + std::to_string(shift));
      ++built;
    }
  }
}

// Sums whose rounding carries into the exponent (all ones and half an ulp), their near side,
// the largest subnormal carried into the smallest normal, and the largest finite value's
// carry into infinity.
TEST(SoftExtendedAgainstExactTest, SumsCarryingIntoTheExponent) {
  for (const int field : {66, 67, 200, 16383, 30000, 0x7FFE}) {
    const TExtendedBits allOnes = Normal(field, ~0ull);
    ExpectExactlyRounded(TOperation::Add, allOnes, Normal(field - 64, Top), "a tie");
    ExpectExactlyRounded(TOperation::Add, allOnes, Normal(field - 64, Top + 1), "above a tie");
    ExpectExactlyRounded(TOperation::Add, allOnes, Normal(field - 65, ~0ull), "below a tie");
    ExpectExactlyRounded(TOperation::Subtract, Normal(field, Top), Normal(field - 65, Top + 1),
                         "below a power of two");
  }
  ExpectExactlyRounded(TOperation::Add, {Top - 1, 0}, {1, 0}, "into the smallest normal");
  ExpectExactlyRounded(TOperation::Subtract, Normal(1, Top), {1, 0}, "out of the normals");
  ExpectExactlyRounded(TOperation::Subtract, Normal(5, Top + 3), Normal(5, Top + 3),
                       "an exact cancellation");
}

std::uint64_t OperationsPerShift() {
  const char* text = std::getenv("DRAHTOLIN_SOFT_EXACT_OPERATIONS");
  return text != nullptr ? std::strtoull(text, nullptr, 10) : 12;
}

// A significand as TestFloat builds them: random, or runs of ones and zeros, or one bit
// apart from a power of two, so that ties and carries come up often.
std::uint64_t StructuredSignificand(std::mt19937_64& random) {
  const int low = static_cast<int>(random() % 64);
  const int high = low + static_cast<int>(random() % (64 - low));
  const std::uint64_t run = (high == 63 ? ~0ull : (2ull << high) - 1) & ~((1ull << low) - 1);
  switch (random() % 5) {
    case 0:
      return random() | Top;
    case 1:
      return run | Top;
    case 2:
      return Top | (random() & ~run);
    case 3:
      return Top + (1ull << (low % 63));
    default:
      return ~0ull - (1ull << low) + 1;
  }
}

// Products and quotients whose leading bit lies at each place from the smallest normal's to
// below half the smallest subnormal, and sums and differences of neighbours there.
TEST(SoftExtendedAgainstExactTest, StructuredOperandsAtEveryShiftIntoTheSubnormals) {
  std::mt19937_64 random(16445);
  for (int shift = -2; shift <= 66; ++shift) {
    for (std::uint64_t i = 0; i < OperationsPerShift(); ++i) {
      const std::uint64_t a = StructuredSignificand(random);
      const std::uint64_t b = StructuredSignificand(random);
      const std::string where = "shift " + std::to_string(shift);
      const auto [first, second] = FieldsForProductShift(shift, a, b);
      ExpectExactlyRounded(TOperation::Multiply, Normal(first, a), Normal(second, b), where);
      const int divisorField = Bias + 100 + static_cast<int>(random() % 100);
      ExpectExactlyRounded(TOperation::Divide, Normal(divisorField + 1 - shift - Bias, a),
                           Normal(divisorField, b), where);
      const TExtendedBits tiny{a >> (1 + (shift + 2) % 63), 0};
      ExpectExactlyRounded(TOperation::Add, tiny, {b >> 1, 0}, where);
      ExpectExactlyRounded(TOperation::Subtract, Normal(1 + static_cast<int>(random() % 3), a),
                           tiny, where);
    }
  }
}

}  // namespace
}  // namespace drahtolin
