// A canvas in the desktop's high-contrast colours, in front of any other canvas.
#include "paint/HighContrastCanvas.h"

#include <algorithm>
#include <cmath>

namespace drahtolin {
namespace {

// Mapped compares with this exactly, so a near-white such as 254, 255, 255 counts as a drawing
// colour.
constexpr TColor White{255, 255, 255};
constexpr TColor Black{0, 0, 0};

// The sRGB channel as linear light, by WCAG 2's formula.
double Linear(std::uint8_t channel) {
  const double value = channel / 255.0;
  return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1.
double Luminance(TColor color) {
  return 0.2126 * Linear(color.Red) + 0.7152 * Linear(color.Green) + 0.0722 * Linear(color.Blue);
}

}  // namespace

double ContrastRatio(TColor a, TColor b) {
  const double first = Luminance(a);
  const double second = Luminance(b);
  // Ordering the two makes the arguments interchangeable; 0.05 keeps the divisor above zero for
  // black.
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

THighContrastCanvas::THighContrastCanvas(TCanvas& inner, THighContrast colours)
    : inner_(inner), background_(colours.Background), text_(colours.Text) {
  if (ContrastRatio(text_, background_) < 4.5) {
    // Black's and white's ratios to one background multiply to 21, so the better one is at least
    // 4.58 and passes. Grey 128 gives black about 5.3 and white 3.9: black is taken.
    text_ = ContrastRatio(Black, background_) >= ContrastRatio(White, background_) ? Black : White;
  }
}

TColor THighContrastCanvas::Mapped(TColor color) const {
  return color == White ? background_ : text_;
}

// The colour is dropped even when white, since a line in the background's colour would vanish.
void THighContrastCanvas::SetPen(TColor, double width) {
  inner_.SetPen(text_, width);
}
void THighContrastCanvas::SetBrush(TColor color) {
  inner_.SetBrush(Mapped(color));
}
void THighContrastCanvas::SetFont(const TFont& font, TColor) {
  inner_.SetFont(font, text_);
}
// Needs no mapping: SetBrush has already passed on the mapped colour. A brush set on the inner
// canvas beforehand stays unmapped.
void THighContrastCanvas::FillRect(TCanvasPoint topLeft, TCanvasPoint bottomRight) {
  inner_.FillRect(topLeft, bottomRight);
}
void THighContrastCanvas::Line(TCanvasPoint from, TCanvasPoint to) {
  inner_.Line(from, to);
}
void THighContrastCanvas::Polyline(std::span<const TCanvasPoint> points) {
  inner_.Polyline(points);
}
void THighContrastCanvas::Polygon(std::span<const TCanvasPoint> corners) {
  inner_.Polygon(corners);
}
void THighContrastCanvas::TextOut(TCanvasPoint topLeft, const std::string& text) {
  inner_.TextOut(topLeft, text);
}
// SetFont hands the font on unchanged, so text measures the same as without the contrast colours.
TTextSize THighContrastCanvas::TextExtent(const std::string& text) {
  return inner_.TextExtent(text);
}

}  // namespace drahtolin
