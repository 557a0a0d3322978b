#include "win32/GdiCanvas.h"

#include <cmath>
#include <limits>

#include "win32/TextEncoding.h"

namespace drahtolin::win32 {
namespace {

// GDI's coordinates are ints; a drawing never comes near their bounds, but a wild value must
// not become undefined behaviour.
int DeviceCoordinate(double value) {
  constexpr double Limit = 1 << 27;
  if (!(value > -Limit)) {
    return -static_cast<int>(Limit);
  }
  if (!(value < Limit)) {
    return static_cast<int>(Limit);
  }
  return static_cast<int>(std::floor(value));
}

COLORREF ColorRef(TColor color) {
  return RGB(color.Red, color.Green, color.Blue);
}

}  // namespace

TGdiCanvas::TGdiCanvas(HDC dc, TGdiFonts& fonts, int dpi)
    : dc_(dc),
      fonts_(fonts),
      dpi_(dpi),
      scale_(static_cast<double>(dpi) / DesignDpi),
      savedState_(SaveDC(dc)) {
  SetBkMode(dc_, TRANSPARENT);
  SetBrush(TColor{255, 255, 255});
  SetPen(TColor{0, 0, 0}, 1);
  SetFont(TFont{}, TColor{0, 0, 0});
}

TGdiCanvas::~TGdiCanvas() {
  // Restoring the saved state selects the original objects again, so ours can be deleted.
  RestoreDC(dc_, savedState_);
  if (pen_ != nullptr) {
    DeleteObject(pen_);
  }
  if (brush_ != nullptr) {
    DeleteObject(brush_);
  }
}

template <typename THandle>
bool TGdiCanvas::Replace(THandle& current, THandle created) {
  // Out of GDI objects: the old one stays selected.
  if (created == nullptr) {
    return false;
  }
  SelectObject(dc_, created);
  if (current != nullptr) {
    DeleteObject(current);
  }
  current = created;
  return true;
}

void TGdiCanvas::SetPen(TColor color, double width) {
  const double scaled = width * scale_;
  const int deviceWidth = scaled < 1.5 ? 1 : DeviceCoordinate(scaled + 0.5);
  if (!Replace(pen_, CreatePen(PS_SOLID, deviceWidth, ColorRef(color)))) {
    return;
  }
  penColor_ = ColorRef(color);
  penWidth_ = deviceWidth;
}

void TGdiCanvas::SetBrush(TColor color) {
  Replace(brush_, CreateSolidBrush(ColorRef(color)));
}

void TGdiCanvas::SetFont(const TFont& font, TColor color) {
  SelectObject(dc_, fonts_.Get(font, dpi_));
  SetTextColor(dc_, ColorRef(color));
}

void TGdiCanvas::FillRect(TCanvasPoint topLeft, TCanvasPoint bottomRight) {
  const RECT area{Device(topLeft.X), Device(topLeft.Y), Device(bottomRight.X),
                  Device(bottomRight.Y)};
  ::FillRect(dc_, &area, brush_);
}

void TGdiCanvas::Line(TCanvasPoint from, TCanvasPoint to) {
  const TCanvasPoint ends[] = {from, to};
  Polyline(ends);
}

void TGdiCanvas::Polyline(std::span<const TCanvasPoint> points) {
  if (points.size() < 2) {
    return;
  }
  const std::vector<POINT> device = DevicePoints(points);
  ::Polyline(dc_, device.data(), static_cast<int>(device.size()));
  // GDI leaves out the last pixel of a thin line; the drawing means its end point to show.
  // Wider pens end in a round cap that covers it.
  if (penWidth_ == 1) {
    SetPixel(dc_, device.back().x, device.back().y, penColor_);
  }
}

void TGdiCanvas::Polygon(std::span<const TCanvasPoint> corners) {
  if (corners.size() < 2) {
    return;
  }
  const std::vector<POINT> device = DevicePoints(corners);
  ::Polygon(dc_, device.data(), static_cast<int>(device.size()));
}

void TGdiCanvas::TextOut(TCanvasPoint topLeft, const std::string& text) {
  const std::wstring wide = WideFromUtf8(text);
  TextOutW(dc_, Device(topLeft.X), Device(topLeft.Y), wide.data(), static_cast<int>(wide.size()));
}

TTextSize TGdiCanvas::TextExtent(const std::string& text) {
  const std::wstring wide = WideFromUtf8(text);
  SIZE size{};
  if (!GetTextExtentPoint32W(dc_, wide.data(), static_cast<int>(wide.size()), &size)) {
    return {};
  }
  return {size.cx / scale_, size.cy / scale_};
}

std::vector<POINT> TGdiCanvas::DevicePoints(std::span<const TCanvasPoint> points) const {
  std::vector<POINT> device;
  device.reserve(points.size());
  for (const TCanvasPoint& point : points) {
    device.push_back(POINT{Device(point.X), Device(point.Y)});
  }
  return device;
}

int TGdiCanvas::Device(double canvasPixels) const {
  return DeviceCoordinate(canvasPixels * scale_);
}

}  // namespace drahtolin::win32
