#pragma once

#include <optional>
#include <string>

#include "controls/Backend.h"
#include "paint/CaptionLayout.h"
#include "win32/ChildWindow.h"

namespace drahtolin::win32 {

// A caption drawn by the form (an owner-drawn STATIC), always as large as its text, on one
// line, "&" shown as it is. In a font the form was designed in, each character stands where
// that font puts it at 96 dpi, scaled to the density, whichever font GDI shows in its place
// (a scalable one at another density, a stand-in where the face is missing): so the runs of
// spaces keep every word under its field. Any other font draws the caption as it is.
class TWin32LabelPeer final : public TLabelPeer, public TChildWindow {
 public:
  TWin32LabelPeer(TWin32FormPeer& form, TPoint position, const std::string& caption);

  void SetFont(const TFont& font) override;
  // In pixels at 96 dpi, as the form is designed.
  TSize Size() const override { return size_; }

  void FormFontChanged(HFONT font) override;
  void DpiChanged(HFONT formFont) override;
  void Draw(const DRAWITEMSTRUCT& item) override;

 private:
  void Apply();
  void DrawWords(HDC dc, const RECT& area) const;

  std::string caption_;
  TPoint position_;
  std::optional<TFont> ownFont_;
  std::optional<TCaptionLayout> layout_;
  // The baseline's distance from the top, in device pixels, where the layout places words.
  int baseline_ = 0;
  TSize size_;
};

}  // namespace drahtolin::win32
