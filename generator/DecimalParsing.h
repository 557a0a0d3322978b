#pragma once

#include <string>
#include <string_view>

#include "arith/Exception.h"
#include "arith/ExtendedReal.h"

namespace drahtolin {

// The conversion error: "'%s' ist kein gültiger Gleitkommawert" with the whole text.
class EConvertError : public Exception {
 public:
  explicit EConvertError(std::string_view text);
  // The text that failed, as it was passed in.
  const std::string& Text() const noexcept { return text_; }

 private:
  std::string text_;
};

// The conversion of one field text with the given separator. True and the finite value on
// success; false for a text that breaks the syntax or overflows. No side effects, no
// allocation; the caller's floating-point environment is left as it was.
bool ParseExtended(std::string_view text, char separator, Extended& value);

// ParseExtended with the process-wide separator; raises EConvertError on failure.
Extended TextToReal(std::string_view text);

}  // namespace drahtolin
