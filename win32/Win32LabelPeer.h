#pragma once

#include <string>

#include "controls/Backend.h"
#include "win32/ChildWindow.h"

namespace drahtolin::win32 {

// A STATIC caption, always as large as its text in its font (one line, no wrapping, "&" shown
// as it is), so that the runs of spaces in a caption keep its words under their fields.
class TWin32LabelPeer final : public TLabelPeer, public TChildWindow {
 public:
  TWin32LabelPeer(TWin32FormPeer& form, TPoint position, const std::string& caption);

  void SetFont(const TFont& font) override;
  TSize Size() const override { return size_; }

  void FormFontChanged(HFONT font) override;

 private:
  void Apply(HFONT font);

  std::string ansiCaption_;
  TPoint position_;
  bool ownFont_ = false;
  TSize size_;
};

}  // namespace drahtolin::win32
