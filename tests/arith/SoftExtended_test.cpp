// Our 80-bit arithmetic against the x87 itself: every operation on random operands over the
// whole range and on the edge classes, compared bit for bit with the hardware's result.
// DRAHTOLIN_SOFT_EXTENDED_OPERATIONS sets the random operations per operation and class (the
// long tier of scripts/arith-soak.sh); DRAHTOLIN_SOFT_EXTENDED_SEED the first seed.
#include "arith/SoftExtended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "arith/FpuEnvironment.h"
#include "tests/arith/ExtendedTestSupport.h"

static_assert(LDBL_MANT_DIG == 64, "the reference is the x87");

namespace drahtolin {
namespace {

struct TBits {
  std::uint16_t SignExponent;
  std::uint64_t Significand;
  bool operator==(const TBits&) const = default;
};

long double Hardware(TBits bits) {
  return test::X87LongDouble(bits.SignExponent, bits.Significand);
}

TBits BitsOfHardware(long double value) {
  const TExtendedBits bits = test::X87Bits(value);
  return {bits.SignExponent, bits.Significand};
}

TSoftExtended Soft(TBits bits) {
  return TSoftExtended::FromBits(bits.SignExponent, bits.Significand);
}
TBits BitsOfSoft(TSoftExtended value) {
  return {value.SignExponent(), value.Significand()};
}

std::string Hex(TBits bits) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", bits.SignExponent,
                static_cast<unsigned long long>(bits.Significand));
  return text;
}

// The hardware's operations, each through memory so that every result is rounded once.
long double HardwareAdd(long double a, long double b) {
  volatile long double r = a + b;
  return r;
}
long double HardwareSubtract(long double a, long double b) {
  volatile long double r = a - b;
  return r;
}
long double HardwareMultiply(long double a, long double b) {
  volatile long double r = a * b;
  return r;
}
long double HardwareDivide(long double a, long double b) {
  volatile long double r = a / b;
  return r;
}

struct TBinaryOperation {
  const char* Name;
  long double (*HardwareOp)(long double, long double);
  TSoftExtended (*SoftOp)(TSoftExtended, TSoftExtended);
};

const TBinaryOperation BinaryOperations[] = {
    {"+", HardwareAdd, [](TSoftExtended a, TSoftExtended b) { return a + b; }},
    {"-", HardwareSubtract, [](TSoftExtended a, TSoftExtended b) { return a - b; }},
    {"*", HardwareMultiply, [](TSoftExtended a, TSoftExtended b) { return a * b; }},
    {"/", HardwareDivide, [](TSoftExtended a, TSoftExtended b) { return a / b; }},
};

// Counts and reports differences; the first few are printed with their operands.
class TDifferential {
 public:
  void Binary(const TBinaryOperation& operation, TBits a, TBits b) {
    ++operations_;
    const TBits hardware = BitsOfHardware(operation.HardwareOp(Hardware(a), Hardware(b)));
    const TBits soft = BitsOfSoft(operation.SoftOp(Soft(a), Soft(b)));
    if (!(hardware == soft)) {
      Report(Hex(a) + " " + operation.Name + " " + Hex(b), hardware, soft);
    }
    const long double x = Hardware(a);
    const long double y = Hardware(b);
    const bool hardwareCompare[] = {x == y, x<y, x <= y, x> y, x >= y, x != y};
    const TSoftExtended p = Soft(a);
    const TSoftExtended q = Soft(b);
    const bool softCompare[] = {p == q, p<q, p <= q, p> q, p >= q, p != q};
    for (int i = 0; i < 6; ++i) {
      if (hardwareCompare[i] != softCompare[i]) {
        Report("compare " + std::to_string(i) + " " + Hex(a) + " " + Hex(b), {}, {});
      }
    }
  }

  void All(TBits a, TBits b) {
    for (const TBinaryOperation& operation : BinaryOperations) {
      Binary(operation, a, b);
    }
  }

  void Conversions(TBits a, std::int64_t integer, double number) {
    operations_ += 3;
    const double hardwareDouble = static_cast<double>(Hardware(a));
    const double softDouble = Soft(a).ToDouble();
    if (std::memcmp(&hardwareDouble, &softDouble, sizeof(double)) != 0) {
      Report("to double " + Hex(a), {}, {});
    }
    volatile long double fromInteger = static_cast<long double>(integer);
    if (!(BitsOfHardware(fromInteger) == BitsOfSoft(TSoftExtended::FromInteger(integer)))) {
      Report("from integer " + std::to_string(integer), BitsOfHardware(fromInteger),
             BitsOfSoft(TSoftExtended::FromInteger(integer)));
    }
    volatile long double fromDouble = static_cast<long double>(number);
    if (!(BitsOfHardware(fromDouble) == BitsOfSoft(TSoftExtended::FromDouble(number)))) {
      Report("from double", BitsOfHardware(fromDouble),
             BitsOfSoft(TSoftExtended::FromDouble(number)));
    }
  }

  std::uint64_t Operations() const { return operations_; }
  std::uint64_t Differences() const { return differences_; }

 private:
  void Report(const std::string& what, TBits hardware, TBits soft) {
    if (++differences_ <= 10) {
      ADD_FAILURE() << what << ": x87 " << Hex(hardware) << ", ours " << Hex(soft);
    }
  }

  std::uint64_t operations_ = 0;
  std::uint64_t differences_ = 0;
};

std::uint64_t OperationsPerClass() {
  const char* text = std::getenv("DRAHTOLIN_SOFT_EXTENDED_OPERATIONS");
  return text != nullptr ? std::strtoull(text, nullptr, 10) : 20000;
}

std::uint64_t Seed() {
  const char* text = std::getenv("DRAHTOLIN_SOFT_EXTENDED_SEED");
  return text != nullptr ? std::strtoull(text, nullptr, 10) : 20261222;
}

constexpr std::uint64_t IntegerBit = 1ull << 63;

TBits Make(bool negative, std::uint16_t biased, std::uint64_t significand) {
  return {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), significand};
}

// A canonical finite value with the biased exponent given.
TBits Finite(std::mt19937_64& random, std::uint16_t biased) {
  const bool negative = (random() & 1) != 0;
  std::uint64_t significand = random();
  // Short significands make exact results and ties common.
  switch (random() % 4) {
    case 0:
      significand &= ~((1ull << (random() % 64)) - 1);
      break;
    case 1:
      significand |= (1ull << (random() % 64)) - 1;
      break;
    default:
      break;
  }
  if (biased == 0) {
    significand &= ~IntegerBit;
  } else {
    significand |= IntegerBit;
  }
  return Make(negative, biased, significand);
}

std::uint16_t AnyExponent(std::mt19937_64& random) {
  return static_cast<std::uint16_t>(random() % 0x7FFF);
}

class SoftExtendedTest : public ::testing::Test {
 protected:
  void TearDown() override {
    RecordProperty("operations", std::to_string(check_.Operations()));
    std::printf("%llu operations, %llu differences\n",
                static_cast<unsigned long long>(check_.Operations()),
                static_cast<unsigned long long>(check_.Differences()));
    EXPECT_EQ(check_.Differences(), 0u);
  }

  TFpuEnvironmentGuard guard_;
  TDifferential check_;
  std::mt19937_64 random_{Seed()};
};

TEST_F(SoftExtendedTest, RandomOperandsOverTheWholeRange) {
  for (std::uint64_t i = 0; i < OperationsPerClass(); ++i) {
    check_.All(Finite(random_, AnyExponent(random_)), Finite(random_, AnyExponent(random_)));
  }
}

// Exponents apart by 0, 1, 63, 64, 65 and more: alignment, cancellation and the sticky bit.
TEST_F(SoftExtendedTest, OperandsWhoseExponentsDifferBySetAmounts) {
  const int differences[] = {0, 1, 2, 62, 63, 64, 65, 66, 127, 128, 129, 200, 16000};
  for (std::uint64_t i = 0; i < OperationsPerClass(); ++i) {
    const int difference = differences[i % std::size(differences)];
    const std::uint16_t high =
        static_cast<std::uint16_t>(1 + difference + random_() % (0x7FFE - difference));
    const std::uint16_t low = static_cast<std::uint16_t>(high - difference);
    check_.All(Finite(random_, high), Finite(random_, low));
    check_.All(Finite(random_, low), Finite(random_, high));
  }
}

// Results near and below the smallest normal: every rounding position of the subnormals.
TEST_F(SoftExtendedTest, SubnormalResultsAndTheirBoundary) {
  for (std::uint64_t i = 0; i < OperationsPerClass(); ++i) {
    const std::uint16_t a = static_cast<std::uint16_t>(random_() % 80);
    const std::uint16_t b = static_cast<std::uint16_t>(random_() % 80);
    check_.All(Finite(random_, a), Finite(random_, b));
    // Products and quotients that land below 2^-16382.
    const std::uint16_t c = static_cast<std::uint16_t>(random_() % 16400);
    const std::uint16_t d =
        static_cast<std::uint16_t>(16383 - 16382 - 70 + random_() % 140 + 16383 - c);
    if (d < 0x7FFF) {
      check_.Binary(BinaryOperations[2], Finite(random_, c), Finite(random_, d));
    }
    const std::uint16_t e = static_cast<std::uint16_t>(random_() % 200);
    const std::uint16_t f = static_cast<std::uint16_t>(16383 + random_() % 200);
    check_.Binary(BinaryOperations[3], Finite(random_, e), Finite(random_, f));
  }
}

// Odd integers scaled so that their last bit is half the quantum of the result: exact ties,
// for sums, products and quotients, at every position of the subnormals and in the normals.
TEST_F(SoftExtendedTest, TiesAtEveryRoundingPosition) {
  for (std::uint64_t i = 0; i < OperationsPerClass(); ++i) {
    const int bits = 2 + static_cast<int>(random_() % 63);
    std::uint64_t odd = (random_() | 1) & (bits == 64 ? ~0ull : (1ull << bits) - 1);
    odd |= 1ull << (bits - 1);
    const int shift = std::countl_zero(odd);
    const TBits oddValue =
        Make((random_() & 1) != 0, static_cast<std::uint16_t>(16383 + 63 - shift), odd << shift);
    // odd * 2^-16446 needs `bits` bits where the subnormals have fewer: a tie.
    const TBits power = Make(false, 0, 1);  // 2^-16445
    check_.Binary(BinaryOperations[2], oddValue, power);
    check_.Binary(
        BinaryOperations[3], oddValue,
        Make(false, static_cast<std::uint16_t>(16383 + 16445 + 1 - random_() % 64), IntegerBit));
    // A 33-bit and a 32-bit odd factor whose product needs 65 bits: a tie in the normals.
    const std::uint64_t p = (random_() >> 31) | (1ull << 32) | 1;
    const std::uint64_t q = (random_() >> 32) | (1ull << 31) | 1;
    const std::uint16_t exponent = static_cast<std::uint16_t>(1 + random_() % 0x7FFD);
    const std::uint16_t exponent2 = static_cast<std::uint16_t>(16383 + random_() % 64);
    check_.Binary(BinaryOperations[2], Make(false, exponent, p << 31),
                  Make(true, std::min<std::uint16_t>(exponent2, 0x7FFE), q << 32));
    // A sum whose smaller operand is exactly half an ulp of the larger, and the values around.
    const TBits large = Finite(random_, static_cast<std::uint16_t>(100 + random_() % 0x7F00));
    for (int offset = -1; offset <= 1; ++offset) {
      const TBits half =
          Make((random_() & 1) != 0, static_cast<std::uint16_t>((large.SignExponent & 0x7FFF) - 64),
               IntegerBit + static_cast<std::uint64_t>(offset));
      check_.Binary(BinaryOperations[0], large, half);
      check_.Binary(BinaryOperations[1], large, half);
    }
  }
}

// Zeros, the smallest subnormal, the largest subnormal, the smallest normal, the largest
// finite value, one, infinities and NaNs, each against each and against random values.
TEST_F(SoftExtendedTest, EdgeClasses) {
  const TBits edges[] = {
      Make(false, 0, 0),
      Make(true, 0, 0),
      Make(false, 0, 1),
      Make(true, 0, 1),
      Make(false, 0, IntegerBit - 1),
      Make(false, 1, IntegerBit),
      Make(true, 1, IntegerBit),
      Make(false, 1, ~0ull),
      Make(false, 0x7FFE, ~0ull),
      Make(true, 0x7FFE, ~0ull),
      Make(false, 0x7FFE, IntegerBit),
      Make(false, 16383, IntegerBit),
      Make(true, 16383, IntegerBit),
      Make(false, 16383, ~0ull),
      Make(false, 0x7FFF, IntegerBit),
      Make(true, 0x7FFF, IntegerBit),
      Make(false, 0x7FFF, 0xC000000000000000ull),
      Make(true, 0x7FFF, 0xC000000000000001ull),
      Make(false, 0x7FFF, 0x8000000000000001ull),  // signalling
      Make(true, 0x7FFF, 0xA000000000000000ull),   // signalling
  };
  for (const TBits& a : edges) {
    for (const TBits& b : edges) {
      check_.All(a, b);
    }
    for (std::uint64_t i = 0; i < OperationsPerClass() / 100 + 1; ++i) {
      const TBits r = Finite(random_, AnyExponent(random_));
      check_.All(a, r);
      check_.All(r, a);
    }
  }
}

TEST_F(SoftExtendedTest, ConversionsToAndFromDoublesAndIntegers) {
  const std::int64_t integers[] = {
      0, 1, -1, INT64_MAX, INT64_MIN, INT64_MIN + 1, 1ll << 53, (1ll << 53) + 1};
  for (std::int64_t integer : integers) {
    check_.Conversions(Make(false, 16383, IntegerBit), integer, static_cast<double>(integer));
  }
  for (std::uint64_t i = 0; i < OperationsPerClass(); ++i) {
    // Exponents around the double's range, its subnormals and beyond, most of the time.
    const std::uint16_t biased = (random_() & 3) == 0
                                     ? AnyExponent(random_)
                                     : static_cast<std::uint16_t>(16383 - 1100 + random_() % 2200);
    std::uint64_t doubleBits = random_();
    double number;
    std::memcpy(&number, &doubleBits, sizeof number);
    const std::int64_t integer = static_cast<std::int64_t>(random_()) >> (random_() % 64);
    check_.Conversions(Finite(random_, biased), integer, number);
  }
}

}  // namespace
}  // namespace drahtolin
