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

// Appends the run of digits starting at text[i] to a, two roundings per digit in text order
// (exact up to 19 digits in all); returns how many there were.
std::size_t GatherDigits(std::string_view text, std::size_t& i, Extended& a) {
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) {
    a = a * 10;
    a = a + static_cast<Extended>(text[i] - '0');
    ++i;
  }
  return i - start;
}

// The conversion proper; the caller holds the FPU guard.
bool Parse(std::string_view text, char separator, Extended& value) {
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

  Extended a = 0;
  bool consumed = GatherDigits(text, i, a) != 0;
  std::int64_t fractionDigits = 0;
  if (i < length && text[i] == separator) {
    consumed = true;
    ++i;
    fractionDigits = static_cast<std::int64_t>(GatherDigits(text, i, a));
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
