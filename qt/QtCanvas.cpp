/*
 * Carries the control layer's drawing calls to a QPainter that it only borrows and that must
 * outlive it. Pen, brush and font live in the painter, while the text colour is kept beside it,
 * since a QPainter has one pen for lines and text alike. The constructor puts all of them in a
 * defined state, so drawing may begin without a Set call. TextOut and TextExtent read the same
 * font's metrics, so positions worked out from measured text match what is drawn.
 */
#include "qt/QtCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include "qt/QtFonts.h"

namespace drahtolin::qt {
namespace {

QColor QtColor(TColor color) {
  return QColor(color.Red, color.Green, color.Blue);
}

QPointF QtPoint(TCanvasPoint point) {
  return QPointF(point.X, point.Y);
}

QPolygonF QtPolygon(std::span<const TCanvasPoint> points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const TCanvasPoint& point : points) {
    polygon << QtPoint(point);
  }
  return polygon;
}

}  // namespace

TQtCanvas::TQtCanvas(QPainter& painter) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing);
  SetPen(TColor{}, 1);
  SetBrush(TColor{255, 255, 255});
  SetFont(TFont{}, TColor{});
}

void TQtCanvas::SetPen(TColor color, double width) {
  painter_.setPen(QPen(QtColor(color), width));
}

void TQtCanvas::SetBrush(TColor color) {
  brush_ = QtColor(color);
  painter_.setBrush(brush_);
}

void TQtCanvas::SetFont(const TFont& font, TColor color) {
  painter_.setFont(QtFont(font));
  text_ = QtColor(color);
}

void TQtCanvas::FillRect(TCanvasPoint topLeft, TCanvasPoint bottomRight) {
  // Filling with a brush draws no outline, unlike Polygon, which also strokes its edge with the
  // pen.
  painter_.fillRect(QRectF(QtPoint(topLeft), QtPoint(bottomRight)), brush_);
}

void TQtCanvas::Line(TCanvasPoint from, TCanvasPoint to) {
  painter_.drawLine(QtPoint(from), QtPoint(to));
}

void TQtCanvas::Polyline(std::span<const TCanvasPoint> points) {
  painter_.drawPolyline(QtPolygon(points));
}

void TQtCanvas::Polygon(std::span<const TCanvasPoint> corners) {
  painter_.drawPolygon(QtPolygon(corners));
}

void TQtCanvas::TextOut(TCanvasPoint topLeft, const std::string& text) {
  // The pen is the lines'; text has its own colour, as in GDI.
  const QPen pen = painter_.pen();
  painter_.setPen(text_);
  const QFontMetricsF metrics(painter_.font());
  // drawText wants the baseline, not the top: a top of 10 and an ascent of 12 give 22.
  painter_.drawText(QPointF(topLeft.X, topLeft.Y + metrics.ascent()), QString::fromStdString(text));
  painter_.setPen(pen);
}

TTextSize TQtCanvas::TextExtent(const std::string& text) {
  const QFontMetricsF metrics(painter_.font());
  return TTextSize{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

}  // namespace drahtolin::qt
