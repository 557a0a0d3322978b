#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace drahtolin {

// An RGB colour, as GDI's COLORREF and an SVG fill hold it.
struct TColor {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const TColor&, const TColor&) = default;
};

// A font by face name and size in points; each backend picks its stand-in for a face it
// lacks.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Size = 8;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// A point on a canvas in pixels, x to the right and y downwards. Fractions are kept for the
// surfaces that can draw them (Qt, SVG); GDI rounds.
struct TCanvasPoint {
  double X = 0;
  double Y = 0;
  friend bool operator==(const TCanvasPoint&, const TCanvasPoint&) = default;
};

struct TTextSize {
  double Width = 0;
  double Height = 0;
};

// A small drawing surface: one pen for lines and outlines, one brush for fills, one font for
// text, each kept until it is set again. Maps onto GDI's pen, brush and font objects.
class TCanvas {
 public:
  virtual ~TCanvas() = default;

  virtual void SetPen(TColor color, double width) = 0;
  virtual void SetBrush(TColor color) = 0;
  virtual void SetFont(const TFont& font, TColor color) = 0;

  // The rectangle filled with the brush, no outline.
  virtual void FillRect(TCanvasPoint topLeft, TCanvasPoint bottomRight) = 0;
  virtual void Line(TCanvasPoint from, TCanvasPoint to) = 0;
  virtual void Polyline(std::span<const TCanvasPoint> points) = 0;
  // Filled with the brush and outlined with the pen.
  virtual void Polygon(std::span<const TCanvasPoint> corners) = 0;
  // Text (UTF-8) with the top left corner of its cell at topLeft, background untouched.
  virtual void TextOut(TCanvasPoint topLeft, const std::string& text) = 0;
  virtual TTextSize TextExtent(const std::string& text) = 0;
};

}  // namespace drahtolin
