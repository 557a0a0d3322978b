#pragma once

#include <functional>
#include <string>

namespace drahtolin::qt {

// The message box: modal, centred on the screen, no icon, the text unchanged, wrapped at
// half the screen's width, one "OK" that Enter and Escape press too.
void ShowQtMessageBox(const std::string& caption, const std::string& text);
// The standard error box: the same box with the stop icon. Never throws: it is the last
// resort of a handler that already failed. Asked for while a widget paints, where Qt cannot
// run a modal loop, it is shown as soon as the painting is over.
void ShowQtErrorBox(const std::string& caption, const std::string& text) noexcept;

// A seam for tests, in the boxes themselves: while an answerer is set, no box is shown, and
// each is handed to it instead, as if the user had read it and pressed "OK". Empty: shown.
struct TQtBoxAnswer {
  bool Error = false;
  std::string Caption;
  std::string Text;
};
void AnswerQtBoxesWith(std::function<void(const TQtBoxAnswer&)> answerer);

// Marks the time a widget paints, for the error box.
class TPaintingScope {
 public:
  TPaintingScope();
  TPaintingScope(const TPaintingScope&) = delete;
  TPaintingScope& operator=(const TPaintingScope&) = delete;
  ~TPaintingScope();
};

}  // namespace drahtolin::qt
