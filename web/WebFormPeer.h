#pragma once

#include <string>
#include <vector>

#include "controls/Backend.h"

namespace drahtolin::web {

// The form as the page's window: a frame drawn around a client area of the designed size,
// its caption the page's title too. The page has no screen position to take.
class TWebFormPeer final : public TFormPeer {
 public:
  void SetCaption(const std::string& caption) override;
  void SetBounds(const TBounds& bounds) override;
  void SetFont(const TFont& font) override;
  void SetTabOrder(const std::vector<TControl*>& order) override;
  void Show() override;
};

}  // namespace drahtolin::web
