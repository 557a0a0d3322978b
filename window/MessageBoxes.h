#pragma once

#include <string>

namespace drahtolin {

// The message box of the generate command: modal, centred on the screen, captioned with the
// application title, no icon, the text unchanged, one "OK" that Enter and Escape press too.
void ShowMessageBox(const std::string& text);
// The default error box: the error's message with the period rule, the stop icon, the
// application title as caption and one "OK". Never throws: it is the last resort of a
// handler that already failed.
void ShowErrorBox(const std::string& message) noexcept;

}  // namespace drahtolin
