#pragma once

#include <string>

#include "controls/Backend.h"
#include "controls/Controls.h"

namespace drahtolin::web {

// An edit field as an <input> of the page, known there by its number. The page delivers its
// keys (WebEvents.cpp) and edits the text as a Windows edit field does (ui.js).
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

 private:
  TEdit& edit_;
  int id_;
};

}  // namespace drahtolin::web
