#pragma once

#include <string>
#include <vector>

#include "paint/Canvas.h"
#include "win32/Dpi.h"
#include "win32/GdiFonts.h"
#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

// The layer's canvas on a GDI device context. A canvas point (x, y) lies in the pixel
// (floor x, floor y), as a pixel i covers [i, i + 1): a line at 0.5 is drawn on pixel 0,
// a rectangle to 904 fills up to pixel 903. The canvas is in pixels at 96 dpi; on a device
// of another density its points, pen widths and fonts are scaled to it, and text extents
// come back in the canvas's pixels. The pen, brush and font it selects go back out of
// the device context when the canvas goes.
class TGdiCanvas final : public TCanvas {
 public:
  TGdiCanvas(HDC dc, TGdiFonts& fonts, int dpi = DesignDpi);
  TGdiCanvas(const TGdiCanvas&) = delete;
  TGdiCanvas& operator=(const TGdiCanvas&) = delete;
  ~TGdiCanvas() override;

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
  std::vector<POINT> DevicePoints(std::span<const TCanvasPoint> points) const;
  int Device(double canvasPixels) const;
  // Selects a newly made pen or brush in place of the current one, which is deleted.
  template <typename THandle>
  bool Replace(THandle& current, THandle created);

  HDC dc_;
  TGdiFonts& fonts_;
  int dpi_;
  double scale_;
  int savedState_;
  HPEN pen_ = nullptr;
  COLORREF penColor_ = 0;
  int penWidth_ = 1;
  HBRUSH brush_ = nullptr;
};

}  // namespace drahtolin::win32
