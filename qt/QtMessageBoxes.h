#pragma once

#include <string>

namespace drahtolin::qt {

// The message box: modal, centred on the screen, no icon, the text unchanged, wrapped at
// half the screen's width, one "OK" that Enter and Escape press too.
void ShowQtMessageBox(const std::string& caption, const std::string& text);
// The standard error box: the same box with the stop icon. Never throws: it is the last
// resort of a handler that already failed. Asked for while a widget paints, where Qt cannot
// run a modal loop, it is shown as soon as the painting is over.
void ShowQtErrorBox(const std::string& caption, const std::string& text) noexcept;

// Marks the time a widget paints, for the error box.
class TPaintingScope {
 public:
  TPaintingScope();
  TPaintingScope(const TPaintingScope&) = delete;
  TPaintingScope& operator=(const TPaintingScope&) = delete;
  ~TPaintingScope();
};

}  // namespace drahtolin::qt
