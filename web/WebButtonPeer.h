#pragma once

#include <string>

#include "controls/Backend.h"
#include "controls/Controls.h"

namespace drahtolin::web {

// A push button as a <button> of the page: a click, or Space or Enter while it has the
// focus, presses it (WebEvents.cpp).
class TWebButtonPeer final : public TButtonPeer {
 public:
  TWebButtonPeer(TButton& button, int id, const TBounds& bounds, const std::string& caption);
  void SetFocus() override;
  bool Focused() const override;
  int Id() const { return id_; }

 private:
  int id_;
};

}  // namespace drahtolin::web
