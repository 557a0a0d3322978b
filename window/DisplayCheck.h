#pragma once

#include <optional>
#include <string>

namespace drahtolin {

// Qt aborts when it finds no display. Without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM
// there is none to find: this gives the one line that says so, to print instead.
std::optional<std::string> NoDisplayMessage();

}  // namespace drahtolin
