#pragma once

#include <string>

#include "controls/Backend.h"
#include "controls/Controls.h"

namespace drahtolin::web {

// A caption placed word by word where the designed font puts the words; the page's own font
// only where the caption is not one the design's widths can place.
class TWebLabelPeer final : public TLabelPeer {
 public:
  TWebLabelPeer(TLabel& label, int id, TPoint position, const std::string& caption,
                const TFont& font);
  void SetFont(const TFont& font) override;
  TSize Size() const override;

 private:
  void Place(const TFont& font);

  std::string name_;
  int id_;
  TPoint position_;
  std::string caption_;
  TSize size_;
};

}  // namespace drahtolin::web
