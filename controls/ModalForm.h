#pragma once

#include <functional>

#include "controls/Controls.h"

namespace drahtolin {

// How a modal form was closed.
enum class TModalResult { Ok, Cancel };

// A form shown above its owner, which takes no input while it is open: the form of a
// dialog with an OK and a cancel button. ShowModal returns at once rather than running a
// loop of its own: the page cannot block, and one loop per program keeps every backend's
// events in the same order. OnClose runs when the form closes.
class TModalForm : public TForm {
 public:
  explicit TModalForm(TApplication& application) : TForm(application) {}

  // Shows the form above owner with the focus on the first control in tab order.
  void ShowModal(TForm& owner);
  // Closes the form (nothing when it is not open) and runs OnClose with the result.
  virtual void Close(TModalResult result);
  bool Showing() const { return showing_; }
  // Escape is the cancel button.
  void EscapePressed() override { Close(TModalResult::Cancel); }

  std::function<void(TModalResult)> OnClose;

 private:
  bool showing_ = false;
};

}  // namespace drahtolin
