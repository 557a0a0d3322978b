#pragma once

#include <cstddef>
#include <string>

#include "controls/Backend.h"

namespace drahtolin::headless {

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

}  // namespace drahtolin::headless
