#include "generator/DecimalParsing.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "arith/FpuEnvironment.h"
#include "arith/Pow10.h"
#include "generator/DecimalSeparator.h"

namespace drahtolin {
namespace {

// Beyond this the scaling gives infinity or zero anyway; clamping keeps a text with billions
// of fraction digits from wrapping the exponent around.
constexpr std::int64_t ScaleLimit = 5120;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits gathered as A = (A * 10) + d, each operation rounded to extended. While A stays
// below 2^64 every step is exact in the 64-bit significand, so an integer gives the same bits
// without the x87 latency; from the first digit that could leave that range on, the steps run
// in extended and round as written.
class TDigitGatherer {
 public:
  void Add(char digit) {
    const unsigned d = static_cast<unsigned>(digit - '0');
    if (!rounding_) {
      if (exact_ <= ExactLimit) {
        exact_ = exact_ * 10 + d;
        return;
      }
      rounding_ = true;
      a_ = static_cast<Extended>(exact_);
    }
    a_ = a_ * 10;
    a_ = a_ + static_cast<Extended>(d);
  }
  Extended Value() const { return rounding_ ? a_ : static_cast<Extended>(exact_); }

 private:
  // The largest A for which A * 10 + 9 still fits in 64 bits.
  static constexpr std::uint64_t ExactLimit = (UINT64_MAX - 9) / 10;
  std::uint64_t exact_ = 0;
  bool rounding_ = false;
  Extended a_ = 0;
};

// Gathers the run of digits starting at text[i]; returns how many there were.
std::size_t GatherDigits(std::string_view text, std::size_t& i, TDigitGatherer& digits) {
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) {
    digits.Add(text[i]);
    ++i;
  }
  return i - start;
}

// The conversion proper; the caller holds the FPU guard. Inlined into both callers, so that
// the value reaches TextToReal's return in a register.
[[gnu::always_inline]] inline bool Parse(std::string_view text, char separator, Extended& value) {
  const std::size_t length = text.size();
  std::size_t i = 0;
  while (i < length && text[i] == ' ') {
    ++i;
  }
  bool negative = false;
  if (i < length && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  TDigitGatherer digits;
  bool consumed = GatherDigits(text, i, digits) != 0;
  std::int64_t fractionDigits = 0;
  if (i < length && text[i] == separator) {
    consumed = true;
    ++i;
    fractionDigits = static_cast<std::int64_t>(GatherDigits(text, i, digits));
  }
  if (!consumed) {
    return false;
  }

  std::int64_t exponent = 0;
  if (i < length && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    // Reading stops right after the digit that brings the exponent to 500 or more.
    while (i < length && IsDigit(text[i]) && exponent < 500) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (exponentNegative) {
      exponent = -exponent;
    }
  }
  while (i < length && text[i] == ' ') {
    ++i;
  }
  if (i != length) {
    return false;
  }

  // Gathering can overflow on its own, and the scaling by 10^-5120 or less would hide it.
  Extended a = digits.Value();
  if (std::isinf(a)) {
    return false;
  }
  std::int64_t n = exponent - fractionDigits;
  if (n < -ScaleLimit) {
    n = -ScaleLimit;
  }
  a = ScalePow10(a, static_cast<int>(n));
  if (std::isinf(a)) {
    return false;
  }
  // Negation flips the sign bit, so "-0" gives negative zero.
  value = negative ? -a : a;
  return true;
}

}  // namespace

EConvertError::EConvertError(std::string_view text)
    : Exception("'" + std::string(text) + "' ist kein gültiger Gleitkommawert") {}

bool ParseExtended(std::string_view text, char separator, Extended& value) {
  TFpuEnvironmentGuard guard;
  return Parse(text, separator, value);
}

Extended TextToReal(std::string_view text) {
  Extended value;
  {
    TFpuEnvironmentGuard guard;
    if (Parse(text, DecimalSeparator(), value)) {
      return value;
    }
  }
  throw EConvertError(text);
}

}  // namespace drahtolin
