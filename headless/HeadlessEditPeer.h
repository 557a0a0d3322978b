#pragma once

#include <string>

#include "controls/Backend.h"
#include "controls/Controls.h"
#include "controls/EditText.h"
#include "headless/HeadlessFormPeer.h"

namespace drahtolin::headless {

// An edit field in memory that edits as a Windows edit field does (TEditText), with the
// backend's clipboard for Ctrl+C, Ctrl+X and Ctrl+V.
class THeadlessEditPeer final : public TEditPeer {
 public:
  THeadlessEditPeer(TEdit& edit, THeadlessFormPeer& form, const std::string& text);

  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetFocus() override { form_.FocusedControl = &edit_; }
  bool Focused() const override { return form_.FocusedControl == &edit_; }
  void SelectAll() override;

  // A character that passed the field's character handler.
  void Receive(TKeyChar character, std::string& clipboard);
  // What an editing key without a character does (Delete, the arrows, Home, End).
  void PerformKey(TKey key);
  // The focus by a click after the text: the caret at its end, nothing selected.
  void ClickAfterText();
  // Inserts text as the context menu's paste does: unfiltered.
  void Paste(const std::string& text);

 private:
  // Runs an edit of the text; the field hears of a changed text.
  template <typename TEditing>
  void Edit(TEditing&& editing);

  TEdit& edit_;
  THeadlessFormPeer& form_;
  TEditText text_;
};

}  // namespace drahtolin::headless
