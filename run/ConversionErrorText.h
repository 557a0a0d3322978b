#pragma once

#include <string>

#include "generator/DecimalParsing.h"

namespace drahtolin {

// The conversion error as the command line reports it: the error box's text, and where the
// text would read with the other of "," and "." (either way), a hint that names the separator in
// force and the option that reads such numbers. option names where the text came from ("--gaps")
// and heads a message with a hint; "" where that is not known.
std::string ConversionErrorText(const EConvertError& error, char separator,
                                const std::string& option);

}  // namespace drahtolin
