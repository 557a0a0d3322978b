// Fuzzes the decimal input conversion: the input is one field text, converted with "," and
// with "." as the separator. Where the conversion promises the nearest extended value (plain
// digits, at most 19 of them significant, at most 27 after the separator) it must give
// strtold's bits; everywhere it must end, give a finite value on success, and that within
// the method's roundings of strtold's, agree with TextToReal, keep the caller's
// floating-point environment and give the same bits in any.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "generator/DecimalParsing.h"
#include "generator/DecimalSeparator.h"
#include "tests/arith/FpuTestSupport.h"

namespace drahtolin::fuzz {
namespace {

// Digits and at most one separator, at least one of them, with at most 19 significant digits
// (leading zeros do not count) and at most 27 after the separator. Such a text's digits form an
// integer below 10^19 < 2^64, which the gathering holds exactly, and 10^F up to 10^27 is exact in
// the table, so its one division rounds once: the nearest value, as the plain 19-digit texts are
// promised. Leading zeros change neither step.
bool PromisesNearestValue(std::string_view text, char separator) {
  if (text.empty()) {
    return false;
  }
  bool separatorSeen = false;
  int significant = 0;
  int fraction = 0;
  for (const char c : text) {
    if (c == separator && !separatorSeen) {
      separatorSeen = true;
      continue;
    }
    if (!IsDigit(c)) {
      return false;
    }
    if (significant > 0 || c != '0') {
      ++significant;
    }
    if (separatorSeen) {
      ++fraction;
    }
  }
  return significant <= 19 && fraction <= 27;
}

// The correctly rounded value of a text that converted, from the C library: blanks trimmed,
// the separator as "." (the process runs in the "C" locale), a "0" before the digits so that
// "," and ",E5" read, and a "0" after an exponent without digits ("1E" is 1).
Extended NearestByStrtold(std::string_view text, char separator) {
  const std::size_t first = text.find_first_not_of(' ');
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::string form;
  if (text[0] == '+' || text[0] == '-') {
    form += text[0];
    text.remove_prefix(1);
  }
  form += '0';
  for (const char c : text) {
    form += c == separator ? '.' : c;
  }
  if (const char last = form.back(); last == 'E' || last == 'e' || last == '+' || last == '-') {
    form += '0';
  }
  char* end = nullptr;
  const Extended value = std::strtold(form.c_str(), &end);
  Check(end == form.c_str() + form.size(), "strtold reads the whole text");
  return value;
}

// The digits before the exponent.
int MantissaDigits(std::string_view text) {
  int digits = 0;
  for (const char c : text.substr(0, text.find_first_of("Ee"))) {
    digits += IsDigit(c) ? 1 : 0;
  }
  return digits;
}

// How near any text that converts comes to its value. Gathering n digits rounds twice per
// digit once the integer passes 2^64, each rounding adding at most u relative, as 10 * A
// outweighs the digit added; the scaling takes three table entries and three roundings,
// and among the subnormals each of its three steps adds at most half a step s absolute,
// which the later divisions only shrink. With strtold's own rounding (u, or s/2) the two
// values lie within (2n + 7) u relative plus 2s. Beyond this length a text could carry so
// many fraction digits that the scaling by 10^-5120 or less gives zero, as it is defined to.
constexpr std::size_t MaxNearTextLength = 4096;

// The power of ten that scales the gathered digits: the exponent less the digits after the
// separator. A large enough one, capped so that no count overflows, stands for any larger.
long ScalingPower(std::string_view text, char separator) {
  const std::size_t e = text.find_first_of("Ee");
  const std::string_view mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find(separator);
  long fractionDigits = 0;
  if (point != std::string_view::npos) {
    for (const char c : mantissa.substr(point + 1)) {
      fractionDigits += IsDigit(c) ? 1 : 0;
    }
  }
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = text.substr(e + 1);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
      digits.remove_prefix(1);
    }
    for (const char c : digits) {
      if (IsDigit(c)) {
        exponent = std::min(exponent * 10 + (c - '0'), 1000000L);
      }
    }
    exponent = negative ? -exponent : exponent;
  }
  return exponent - fractionDigits;
}

void CheckNearValue(std::string_view text, char separator, Extended value) {
  // A scaling by 10^-5120 or less gives zero, as it is defined to, however short the text.
  if (text.size() > MaxNearTextLength || ScalingPower(text, separator) <= -5120) {
    return;
  }
  const Extended nearest = NearestByStrtold(text, separator);
  // Where strtold overflows, the value must lie near the largest finite one.
  const Extended reference =
      std::isinf(nearest) ? std::copysign(std::numeric_limits<Extended>::max(), nearest) : nearest;
  const Extended relative = (2 * MantissaDigits(text) + 8) * UnitRoundoff;
  Check(std::signbit(value) == std::signbit(nearest) && IsNear(reference, value, relative, 2),
        "a text that converts gives its value within the roundings of the method");
}

// A fixed choice per text, so that a kept input shows the same run again.
const test::TCallerEnvironment& EnvironmentFor(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return test::CallerEnvironments[hash % std::size(test::CallerEnvironments)];
}

void CheckSeparator(std::string_view text, char separator) {
  Extended value = 0;
  const bool converted = ParseExtended(text, separator, value);
  if (converted) {
    Check(std::isfinite(value), "a successful conversion gives a finite value");
    CheckNearValue(text, separator, value);
  }
  if (PromisesNearestValue(text, separator)) {
    Check(converted, "a plain decimal converts");
    Check(SameBits(value, NearestByStrtold(text, separator)),
          "a plain decimal of at most 19 digits gives strtold's nearest value");
  }

  // The same bits in a caller's environment, which the conversion leaves as it found it.
  Extended again = 0;
  bool convertedAgain = false;
  test::TFpuState before{};
  test::TFpuState after{};
  test::RunInEnvironment(
      EnvironmentFor(text), [&] { convertedAgain = ParseExtended(text, separator, again); }, before,
      after);
  Check(before == after, "the conversion leaves the caller's floating-point environment");
  Check(convertedAgain == converted && (!converted || SameBits(again, value)),
        "the conversion gives the same result in every caller's environment");

  // Blanks around the text change nothing; a "-" before a digit or separator flips the sign.
  const std::string padded = " " + std::string(text) + " ";
  Check(ParseExtended(padded, separator, again) == converted &&
            (!converted || SameBits(again, value)),
        "leading and trailing blanks change nothing");
  if (!text.empty() && (IsDigit(text[0]) || text[0] == separator)) {
    const std::string negated = "-" + std::string(text);
    Check(ParseExtended(negated, separator, again) == converted &&
              (!converted || SameBits(again, -value)),
          "a leading \"-\" flips the sign bit and nothing else");
  }

  // TextToReal is the same conversion with the process's separator, raising on failure.
  SetDecimalSeparator(separator);
  try {
    const Extended raised = TextToReal(text);
    Check(converted && SameBits(raised, value), "TextToReal gives ParseExtended's bits");
  } catch (const EConvertError& e) {
    Check(!converted, "TextToReal raises only where ParseExtended fails");
    Check(e.Message() == "'" + std::string(text) + "' ist kein gültiger Gleitkommawert",
          "the conversion error quotes the whole text");
  }
}

}  // namespace
}  // namespace drahtolin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  drahtolin::fuzz::CheckSeparator(text, ',');
  drahtolin::fuzz::CheckSeparator(text, '.');
  return 0;
}
