#pragma once

#include <string>

#include "controls/Backend.h"
#include "controls/Controls.h"
#include "controls/EditText.h"

namespace drahtolin::web {

// An edit field as an <input> of the page, known there by its number. The page delivers its
// keys (WebEvents.cpp); what passed the handler changes the text and selection as a Windows
// edit field does (TEditText), and the page shows the outcome. The clipboard is the page's.
class TWebEditPeer final : public TEditPeer {
 public:
  TWebEditPeer(TEdit& edit, int id, const TBounds& bounds, const std::string& text);
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetFocus() override;
  bool Focused() const override;
  void SelectAll() override;
  void UseDecimalKeyboard() override;
  int Id() const { return id_; }

  // A character that passed the field's handler; answers what the page must do with the
  // clipboard.
  TClipboardRequest Receive(TKeyChar character);
  // What an editing key without a character does (Delete).
  void PerformKey(TKey key);
  // The clipboard's text in place of the selection.
  void Paste(const std::string& text);
  // The selection, once the clipboard holds it, removed.
  void Cut();

 private:
  // Runs an edit of the field's text as the page holds it now, and shows the outcome; the
  // field hears of a changed text.
  template <typename TEditing>
  void Edit(TEditing&& editing);

  TEdit& edit_;
  int id_;
};

}  // namespace drahtolin::web
