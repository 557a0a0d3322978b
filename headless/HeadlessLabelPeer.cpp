#include "headless/HeadlessLabelPeer.h"

#include "text/Utf8.h"

namespace drahtolin::headless {

THeadlessLabelPeer::THeadlessLabelPeer(const std::string& caption, const TFont& font)
    : characters_(DecodeUtf8(caption).size()), font_(font) {}

TSize THeadlessLabelPeer::Size() const {
  // A character cell half as wide as the font is high, the height that of the font at 96 dpi.
  const int height = (font_.Size * 96 + 36) / 72;
  return TSize{static_cast<int>(characters_) * height / 2, height};
}

}  // namespace drahtolin::headless
