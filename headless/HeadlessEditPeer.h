#pragma once

#include <cstddef>
#include <string>

#include "controls/Backend.h"
#include "controls/Controls.h"
#include "headless/HeadlessFormPeer.h"

namespace drahtolin::headless {

// An edit field in memory that edits as a Windows edit field does: a caret and a selection;
// a delivered character replaces the selection, backspace deletes before the caret, Ctrl+A
// (0x01) selects all, Ctrl+V (0x16) pastes, every other control character does nothing.
class THeadlessEditPeer final : public TEditPeer {
 public:
  THeadlessEditPeer(TEdit& edit, THeadlessFormPeer& form, const std::string& text);

  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetFocus() override { form_.FocusedControl = &edit_; }
  bool Focused() const override { return form_.FocusedControl == &edit_; }
  void SelectAll() override;

  // A character that passed the field's character handler.
  void Receive(TKeyChar character, const std::string& clipboard);
  // What an editing key without a character does (Delete, the arrows, Home, End).
  void PerformKey(TKey key);
  // The focus by a click after the text: the caret at its end, nothing selected.
  void ClickAfterText();
  // Inserts text as the context menu's paste does: unfiltered.
  void Paste(const std::string& text);

 private:
  void Replace(std::size_t from, std::size_t to, const std::u32string& inserted);

  TEdit& edit_;
  THeadlessFormPeer& form_;
  std::u32string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
};

}  // namespace drahtolin::headless
