#pragma once

// What the shared behaviour suite needs of a backend: the program's start on it, and a user's
// hands on its windows (press a key, type into a field) and eyes on its boxes and dialogs.
// Each backend's runner implements it with its own toolkit's events.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/Application.h"
#include "controls/Controls.h"
#include "controls/Types.h"
#include "mainform/Unit1.h"

namespace drahtolin::behaviour {

// A box as the user saw it: the error box (with the stop icon) or the message box.
struct TSeenBox {
  bool Error = false;
  std::string Caption;
  std::string Text;
  friend bool operator==(const TSeenBox&, const TSeenBox&) = default;
};

// What a screen reader reads of a control through the platform's accessibility interface.
struct TReadAloud {
  std::string Name;
  std::string Description;
  friend bool operator==(const TReadAloud&, const TReadAloud&) = default;
};

// The form that the user's keys go to: the stagger window while it is open, else the main one.
inline TForm& ActiveForm(TForm1& form) {
  if (form.StaggerForm != nullptr && form.StaggerForm->Showing()) {
    return *form.StaggerForm;
  }
  return form;
}

class TFormDriver {
 public:
  virtual ~TFormDriver() = default;

  // The program as its main starts it: "Drahtolin", the settings hook, Form1 made under the
  // decimal separator "," and shown.
  virtual TForm1& Form() = 0;
  // Gives the field the focus by a click after its text (the caret at the end, nothing
  // selected), then types one keystroke per character, as a keyboard does.
  virtual void Type(TEdit& edit, std::u32string_view characters) = 0;
  // Types into the control that has the focus, wherever it came from.
  virtual void TypeIntoFocus(std::u32string_view characters) = 0;
  // One key (vk::Tab, vk::Return, vk::Space, vk::Escape; in a field vk::Home and vk::Delete,
  // which type no character) on the control that has the focus, in the form open on top.
  virtual void PressKey(TKey key) = 0;
  // In the form that is open on top.
  virtual TControl* FocusedControl() = 0;
  // Delivers what the toolkit still holds (posted repaints, a deferred box); returns at once
  // when nothing is pending.
  virtual void Settle() = 0;
  // How often the drawing under the gaps was painted or asked to be, so far.
  virtual int PreviewRepaints() = 0;
  // The control's name and description as the platform's screen reader finds them.
  virtual TReadAloud ReadAloud(TControl& control) = 0;

  // The next save dialogs answer from these, in turn (a path confirms, nothing cancels); with
  // none left, a dialog is cancelled.
  virtual void AnswerSaveDialogs(std::deque<std::optional<std::string>> answers) = 0;
  // The path each save dialog so far opened with.
  virtual std::vector<std::string> SaveDialogsOpenedWith() = 0;
  // Every box shown so far, each answered at once with "OK".
  virtual std::vector<TSeenBox> Boxes() = 0;
};

// A driver of a toolkit's backend, whose boxes and save dialogs come to the seams of its
// wrappers: it keeps what they were shown and answers them from the script.
class TSeamsFormDriver : public TFormDriver {
 public:
  TControl* FocusedControl() override {
    for (TControl* control : ActiveForm(Form()).TabOrder()) {
      if (control->Focused()) {
        return control;
      }
    }
    return nullptr;
  }
  void AnswerSaveDialogs(std::deque<std::optional<std::string>> answers) override {
    answers_ = std::move(answers);
  }
  std::vector<std::string> SaveDialogsOpenedWith() override { return openedWith_; }
  std::vector<TSeenBox> Boxes() override { return boxes_; }

 protected:
  // What the box seam calls.
  void SeeBox(TSeenBox box) { boxes_.push_back(std::move(box)); }
  // What the save dialog seam calls: the next answer, or nothing (cancel) with none left.
  std::optional<std::string> AnswerSaveDialog(const std::string& openedWith) {
    openedWith_.push_back(openedWith);
    std::optional<std::string> answer;
    if (!answers_.empty()) {
      answer = std::move(answers_.front());
      answers_.pop_front();
    }
    return answer;
  }

 private:
  std::deque<std::optional<std::string>> answers_;
  std::vector<std::string> openedWith_;
  std::vector<TSeenBox> boxes_;
};

// Made by each backend's runner.
std::unique_ptr<TFormDriver> MakeFormDriver();

}  // namespace drahtolin::behaviour
