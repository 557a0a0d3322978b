/*
 * Turns each drawing call into a stroke appended to Strokes, so the list is in drawing order. The
 * setters only change the current state, which Add copies into the stroke, so later changes leave
 * earlier strokes as they were.
 */
#include "headless/RecordingCanvas.h"

namespace drahtolin::headless {

void TRecordingCanvas::SetPen(TColor color, double width) {
  pen_ = color;
  penWidth_ = width;
}

void TRecordingCanvas::SetFont(const TFont& font, TColor color) {
  font_ = font;
  textColor_ = color;
}

void TRecordingCanvas::Add(TStroke::TKind kind, std::vector<TCanvasPoint> points,
                           std::string text) {
  Strokes.push_back(TStroke{kind, std::move(points), std::move(text), pen_, brush_, textColor_});
}

void TRecordingCanvas::FillRect(TCanvasPoint topLeft, TCanvasPoint bottomRight) {
  Add(TStroke::TKind::FillRect, {topLeft, bottomRight});
}

void TRecordingCanvas::Line(TCanvasPoint from, TCanvasPoint to) {
  Add(TStroke::TKind::Line, {from, to});
}

void TRecordingCanvas::Polyline(std::span<const TCanvasPoint> points) {
  // The points are copied, since a span only refers to the caller's memory.
  Add(TStroke::TKind::Polyline, {points.begin(), points.end()});
}

void TRecordingCanvas::Polygon(std::span<const TCanvasPoint> corners) {
  Add(TStroke::TKind::Polygon, {corners.begin(), corners.end()});
}

void TRecordingCanvas::TextOut(TCanvasPoint topLeft, const std::string& text) {
  Add(TStroke::TKind::Text, {topLeft}, text);
}

TTextSize TRecordingCanvas::TextExtent(const std::string& text) {
  // Points to pixels at 96 dpi: size 12 gives a height of 16 and 8 per byte, so a two-byte UTF-8
  // character counts 16 wide.
  const double height = font_.Size * 96.0 / 72.0;
  return TTextSize{static_cast<double>(text.size()) * height / 2, height};
}

std::vector<std::string> TRecordingCanvas::Texts() const {
  std::vector<std::string> texts;
  for (const TStroke& stroke : Strokes) {
    if (stroke.Kind == TStroke::TKind::Text) {
      texts.push_back(stroke.Text);
    }
  }
  return texts;
}

}  // namespace drahtolin::headless
