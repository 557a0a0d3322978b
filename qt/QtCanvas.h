#pragma once

#include <QColor>
#include <QFont>

#include "paint/Canvas.h"

class QPainter;

namespace drahtolin::qt {

// The canvas on a QPainter: pen, brush and text colour kept as GDI keeps its objects, lines
// and fills antialiased, text in the font's stand-in.
class TQtCanvas : public TCanvas {
 public:
  explicit TQtCanvas(QPainter& painter);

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
  QPainter& painter_;
  QColor brush_;
  QColor text_;
};

}  // namespace drahtolin::qt
