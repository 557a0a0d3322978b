#include "generator/DecimalParsing.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "arith/DecimalQuotient.h"
#include "arith/FpuEnvironment.h"
#include "arith/Pow10.h"
#include "generator/DecimalSeparator.h"

namespace drahtolin {
namespace {

// Beyond this the scaling gives infinity or zero anyway; clamping keeps a text with billions
// of fraction digits from wrapping the exponent around.
constexpr std::int64_t ScaleLimit = 5120;

// The largest A for which A * 10 + 9 still fits in 64 bits.
constexpr std::uint64_t ExactGatherLimit = (UINT64_MAX - 9) / 10;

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
      if (exact_ <= ExactGatherLimit) {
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
  std::uint64_t exact_ = 0;
  bool rounding_ = false;
  Extended a_ = 0;
};

// A text that passed the syntax: its sign, its digits and N = exponent - F.
struct TDecimalText {
  bool Negative = false;
  std::string_view IntegerDigits;
  std::string_view FractionDigits;
  std::int64_t PowerOfTen = 0;
};

std::string_view DigitRun(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) {
    ++i;
  }
  return text.substr(start, i - start);
}

// The syntax alone; touches no floating-point state.
bool Scan(std::string_view text, char separator, TDecimalText& decimal) {
  const std::size_t length = text.size();
  std::size_t i = 0;
  while (i < length && text[i] == ' ') {
    ++i;
  }
  if (i < length && (text[i] == '+' || text[i] == '-')) {
    decimal.Negative = text[i] == '-';
    ++i;
  }
  decimal.IntegerDigits = DigitRun(text, i);
  bool consumed = !decimal.IntegerDigits.empty();
  if (i < length && text[i] == separator) {
    consumed = true;
    ++i;
    decimal.FractionDigits = DigitRun(text, i);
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
  const std::int64_t n = exponent - static_cast<std::int64_t>(decimal.FractionDigits.size());
  decimal.PowerOfTen = n < -ScaleLimit ? -ScaleLimit : n;
  return true;
}

// The usual field text (at most 19 digits, no scaling up, at most 19 places down) is one
// rounded division of an exact integer: done in integers, it raises no FPU flag and needs
// no guard. False where the general path must do it.
bool ConvertWithoutFpu(const TDecimalText& decimal, Extended& value) {
  if (decimal.PowerOfTen > 0 || decimal.PowerOfTen < -MaxIntegerQuotientPower) {
    return false;
  }
  // At most 19 digits always fit; more than 20 never do.
  if (decimal.IntegerDigits.size() + decimal.FractionDigits.size() > 20) {
    return false;
  }
  std::uint64_t a = 0;
  const auto gather = [&a](std::string_view digits) {
    for (const char digit : digits) {
      if (a > ExactGatherLimit) {
        return false;
      }
      a = a * 10 + static_cast<unsigned>(digit - '0');
    }
    return true;
  };
  if (!gather(decimal.IntegerDigits) || !gather(decimal.FractionDigits)) {
    return false;
  }
  const Extended magnitude = NearestQuotientByPowerOfTen(a, static_cast<int>(-decimal.PowerOfTen));
  value = decimal.Negative ? -magnitude : magnitude;
  return true;
}

// The value as written: A = (A * 10) + d per digit, then the table scaling; the caller
// holds the FPU guard.
bool ConvertOnTheFpu(const TDecimalText& decimal, Extended& value) {
  TDigitGatherer digits;
  for (const std::string_view run : {decimal.IntegerDigits, decimal.FractionDigits}) {
    for (const char digit : run) {
      digits.Add(digit);
    }
  }
  // Gathering can overflow on its own, and the scaling by 10^-5120 or less would hide it.
  Extended a = digits.Value();
  if (IsInfinite(a)) {
    return false;
  }
  a = ScalePow10(a, static_cast<int>(decimal.PowerOfTen));
  if (IsInfinite(a)) {
    return false;
  }
  // Negation flips the sign bit, so "-0" gives negative zero.
  value = decimal.Negative ? -a : a;
  return true;
}

// The conversion proper. Inlined into both callers, so that the value reaches TextToReal's
// return in a register.
[[gnu::always_inline]] inline bool Parse(std::string_view text, char separator, Extended& value) {
  TDecimalText decimal;
  if (!Scan(text, separator, decimal)) {
    return false;
  }
  if (ConvertWithoutFpu(decimal, value)) {
    return true;
  }
  const TFpuEnvironmentGuard guard;
  return ConvertOnTheFpu(decimal, value);
}

}  // namespace

EConvertError::EConvertError(std::string_view text)
    : Exception("'" + std::string(text) + "' ist kein gültiger Gleitkommawert"), text_(text) {}

bool ParseExtended(std::string_view text, char separator, Extended& value) {
  return Parse(text, separator, value);
}

Extended TextToReal(std::string_view text) {
  Extended value;
  if (Parse(text, DecimalSeparator(), value)) {
    return value;
  }
  throw EConvertError(text);
}

}  // namespace drahtolin
