#pragma once

#include <string>

namespace drahtolin {

// The text of the default error box for an error's message: a period is added when the last
// character's code lies above "." (a letter, a digit); ".", "!", a blank or a quote end the
// text as it is. Texts are UTF-8, so a message ending in an umlaut also gets its period.
std::string ErrorBoxText(const std::string& message);

}  // namespace drahtolin
