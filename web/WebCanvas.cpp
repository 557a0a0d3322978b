// Canvas calls forwarded to the page's 2D context of the paint box being painted.
#include "web/WebCanvas.h"

#include <emscripten/emscripten.h>

#include <vector>

namespace drahtolin::web {
namespace {

// JavaScript inside: clang-format would split its operators.
// clang-format off
EM_JS(void, JsBeginPaint, (int id), { WebUi.beginPaint(id); });
EM_JS(void, JsSetPen, (int red, int green, int blue, double width),
      { WebUi.canvas.setPen(red, green, blue, width); });
EM_JS(void, JsSetBrush, (int red, int green, int blue),
      { WebUi.canvas.setBrush(red, green, blue); });
// UTF8ToString copies the name into a JavaScript string, so the pointer has to stay valid only
// during the call.
EM_JS(void, JsSetFont, (const char* name, int points, int red, int green, int blue),
      { WebUi.canvas.setFont(UTF8ToString(name), points, red, green, blue); });
EM_JS(void, JsFillRect, (double left, double top, double right, double bottom),
      { WebUi.canvas.fillRect(left, top, right, bottom); });
// xy is a byte address, while HEAPF64 counts in doubles of 8 bytes, hence the shift by 3. Address
// 4096 with 3 points gives the elements 512 up to, but not including, 518. The subarray is a view
// of C++ memory, not a copy, and the vector behind it is gone soon after the call.
EM_JS(void, JsPath, (const double* xy, int count, int closed),
      { WebUi.canvas.path(HEAPF64.subarray(xy >> 3, (xy >> 3) + 2 * count), closed !== 0); });
EM_JS(void, JsTextOut, (double left, double top, const char* text),
      { WebUi.canvas.textOut(left, top, UTF8ToString(text)); });
EM_JS(double, JsTextWidth, (const char* text),
      { return WebUi.canvas.textWidth(UTF8ToString(text)); });
EM_JS(double, JsTextHeight, (), { return WebUi.canvas.textHeight(); });
// clang-format on

void Path(std::span<const TCanvasPoint> points, bool closed) {
  // Flattens the points to x, y, x, y, so that a whole path crosses to JavaScript in one call:
  // (1,2), (3,4) becomes 1, 2, 3, 4.
  std::vector<double> xy;
  xy.reserve(2 * points.size());
  for (const TCanvasPoint& point : points) {
    xy.push_back(point.X);
    xy.push_back(point.Y);
  }
  // The count is in points, not doubles; JsPath doubles it.
  JsPath(xy.data(), static_cast<int>(points.size()), closed ? 1 : 0);
}

}  // namespace

TWebCanvas::TWebCanvas(int boxId) {
  // Has to come first: the calls below carry no box number and act on the canvas that beginPaint
  // selected. They then set a known pen, brush and font, so that a painting need not rely on what
  // an earlier one left.
  JsBeginPaint(boxId);
  SetPen(TColor{}, 1);
  SetBrush(TColor{255, 255, 255});
  SetFont(TFont{}, TColor{});
}

void TWebCanvas::SetPen(TColor color, double width) {
  JsSetPen(color.Red, color.Green, color.Blue, width);
}

void TWebCanvas::SetBrush(TColor color) {
  JsSetBrush(color.Red, color.Green, color.Blue);
}

void TWebCanvas::SetFont(const TFont& font, TColor color) {
  JsSetFont(font.Name.c_str(), font.Size, color.Red, color.Green, color.Blue);
}

void TWebCanvas::FillRect(TCanvasPoint topLeft, TCanvasPoint bottomRight) {
  JsFillRect(topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y);
}

void TWebCanvas::Line(TCanvasPoint from, TCanvasPoint to) {
  const TCanvasPoint points[] = {from, to};
  Path(points, false);
}

void TWebCanvas::Polyline(std::span<const TCanvasPoint> points) {
  Path(points, false);
}

void TWebCanvas::Polygon(std::span<const TCanvasPoint> corners) {
  // Differs from Polyline only in the closed flag, so the first corner need not be repeated at the
  // end.
  Path(corners, true);
}

void TWebCanvas::TextOut(TCanvasPoint topLeft, const std::string& text) {
  JsTextOut(topLeft.X, topLeft.Y, text.c_str());
}

TTextSize TWebCanvas::TextExtent(const std::string& text) {
  // No font is passed, so the caller sets the one to measure with SetFont beforehand. The height
  // is asked for without the text; only the width depends on it.
  return TTextSize{JsTextWidth(text.c_str()), JsTextHeight()};
}

}  // namespace drahtolin::web
