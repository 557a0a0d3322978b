#pragma once

#include <string>
#include <vector>

#include "paint/Canvas.h"

namespace drahtolin {

// A canvas that records what is drawn as the elements of an SVG document, one per line, in
// the order drawn; free of any toolkit. Text is measured with the advance widths of DejaVu
// Sans, the face the document names first, so that a drawing places its labels as they will
// show; every font is drawn in that family at its size (points at 96 dpi).
class TSvgCanvas final : public TCanvas {
 public:
  TSvgCanvas(double width, double height);

  void SetPen(TColor color, double width) override;
  void SetBrush(TColor color) override;
  void SetFont(const TFont& font, TColor color) override;
  void FillRect(TCanvasPoint topLeft, TCanvasPoint bottomRight) override;
  void Line(TCanvasPoint from, TCanvasPoint to) override;
  void Polyline(std::span<const TCanvasPoint> points) override;
  void Polygon(std::span<const TCanvasPoint> corners) override;
  void TextOut(TCanvasPoint topLeft, const std::string& text) override;
  TTextSize TextExtent(const std::string& text) override;

  // The whole document, line by line: the XML declaration, the svg element, the elements
  // drawn, the closing tag.
  std::vector<std::string> DocumentLines() const;

 private:
  std::string Stroke() const;
  double width_;
  double height_;
  TColor pen_;
  double penWidth_ = 1;
  TColor brush_{255, 255, 255};
  double fontPixels_;
  TColor fontColor_;
  std::vector<std::string> elements_;
};

// A coordinate as the document writes it: at most three decimals, a point, no locale.
std::string SvgNumber(double value);

// Text made fit for XML character data and attributes: the five special characters as
// references, and every byte that is not valid UTF-8, every control character but tab, line
// feed and carriage return, and U+FFFE and U+FFFF as U+FFFD.
std::string SvgEscaped(const std::string& text);

}  // namespace drahtolin
