#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "controls/Backend.h"
#include "controls/Controls.h"

namespace drahtolin::headless {

// A form in memory: what it was given, and which of its controls has the focus.
class THeadlessFormPeer final : public TFormPeer {
 public:
  void SetCaption(const std::string& caption) override { Caption = caption; }
  void SetBounds(const TBounds& bounds) override { Bounds = bounds; }
  void SetFont(const TFont& font) override { Font = font; }
  void SetTabOrder(const std::vector<TControl*>& order) override { TabOrder = order; }
  void Show() override { Shown = true; }

  std::string Caption;
  TBounds Bounds;
  TFont Font;
  std::vector<TControl*> TabOrder;
  bool Shown = false;
  TControl* FocusedControl = nullptr;
};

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

class THeadlessButtonPeer final : public TButtonPeer {
 public:
  THeadlessButtonPeer(TButton& button, THeadlessFormPeer& form) : button_(button), form_(form) {}
  void SetFocus() override { form_.FocusedControl = &button_; }
  bool Focused() const override { return form_.FocusedControl == &button_; }

 private:
  TButton& button_;
  THeadlessFormPeer& form_;
};

// Sized to its caption at a fixed advance, so that a longer caption is a wider label.
class THeadlessLabelPeer final : public TLabelPeer {
 public:
  explicit THeadlessLabelPeer(const std::string& caption, const TFont& font);
  void SetFont(const TFont& font) override { font_ = font; }
  TSize Size() const override;

 private:
  std::size_t characters_;
  TFont font_;
};

class THeadlessPaintBoxPeer final : public TPaintBoxPeer {
 public:
  void Invalidate() override { ++Invalidations; }
  int Invalidations = 0;
};

}  // namespace drahtolin::headless
