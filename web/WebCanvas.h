#pragma once

#include "paint/Canvas.h"

namespace drahtolin::web {

// The painting interface on a <canvas> element's 2D context, which the page has scaled to
// the device pixel ratio: coordinates stay the design's pixels and come out crisp.
class TWebCanvas final : public TCanvas {
 public:
  explicit TWebCanvas(int boxId);

  void SetPen(TColor color, double width) override;
  void SetBrush(TColor color) override;
  void SetFont(const TFont& font, TColor color) override;
  void FillRect(TCanvasPoint topLeft, TCanvasPoint bottomRight) override;
  void Line(TCanvasPoint from, TCanvasPoint to) override;
  void Polyline(std::span<const TCanvasPoint> points) override;
  void Polygon(std::span<const TCanvasPoint> corners) override;
  void TextOut(TCanvasPoint topLeft, const std::string& text) override;
  TTextSize TextExtent(const std::string& text) override;
};

}  // namespace drahtolin::web
