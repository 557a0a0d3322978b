#pragma once

#include <optional>

#include "paint/Canvas.h"

namespace drahtolin {

// The contrast ratio of two colours as WCAG defines it: (L1 + 0.05) / (L2 + 0.05) of their
// relative luminances, the lighter first; 1 to 21.
double ContrastRatio(TColor a, TColor b);

// The desktop's high-contrast colours where the user chose such a theme: the ground and the
// text on it.
struct THighContrast {
  TColor Background;
  TColor Text;
};

// Draws through another canvas in high-contrast colours. A drawing's colours tell its parts
// apart on white; under a high-contrast theme the panel takes the theme's background and
// every line, face and text its text colour. Fills in the drawing's white (the panel, the
// ground under labels) take the background. Where the theme's pair falls short of 4.5:1, the
// text is black or white, whichever stands out more from the background.
class THighContrastCanvas final : public TCanvas {
 public:
  THighContrastCanvas(TCanvas& inner, THighContrast colours);

  void SetPen(TColor color, double width) override;
  void SetBrush(TColor color) override;
  void SetFont(const TFont& font, TColor color) override;
  void FillRect(TCanvasPoint topLeft, TCanvasPoint bottomRight) override;
  void Line(TCanvasPoint from, TCanvasPoint to) override;
  void Polyline(std::span<const TCanvasPoint> points) override;
  void Polygon(std::span<const TCanvasPoint> corners) override;
  void TextOut(TCanvasPoint topLeft, const std::string& text) override;
  TTextSize TextExtent(const std::string& text) override;

 private:
  TColor Mapped(TColor color) const;

  TCanvas& inner_;
  TColor background_;
  TColor text_;
};

// Runs paint(canvas) on the given canvas, or through a THighContrastCanvas over it where the
// desktop asks for high-contrast colours.
template <typename TPaint>
void PaintInContrast(TCanvas& canvas, const std::optional<THighContrast>& colours, TPaint&& paint) {
  if (colours) {
    THighContrastCanvas contrasting(canvas, *colours);
    paint(contrasting);
  } else {
    paint(canvas);
  }
}

}  // namespace drahtolin
