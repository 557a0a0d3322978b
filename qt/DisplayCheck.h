#pragma once

#include <optional>
#include <string>

namespace drahtolin::qt {

// Qt aborts when it finds no display. Without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM
// there is none to find: this gives the one line that says so, to print instead.
std::optional<std::string> NoDisplayMessage();

// The one line for a Qt platform plugin that is not installed (a Wayland session without
// qt6-wayland): it names the platform and, where known, the Debian package that brings it.
std::string MissingPlatformMessage(const std::string& platform);

// A display that is named but cannot be opened (a closed X server, a stale DISPLAY) makes
// Qt's start-up fatal. From this call until EndStartupWatch, Qt's messages are held back;
// a fatal one prints the one German line instead (for a missing platform plugin followed by
// Qt's own lines) and ends the program with status 1, and
// otherwise the held messages are passed on unchanged.
void BeginStartupWatch();
void EndStartupWatch();

}  // namespace drahtolin::qt
