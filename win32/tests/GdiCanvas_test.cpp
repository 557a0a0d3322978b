// The GDI canvas on a memory bitmap: where its points land in pixels, and that it leaves the
// device context as it found it.
#include "win32/GdiCanvas.h"

#include <gtest/gtest.h>

#include <array>

namespace drahtolin::win32 {
namespace {

constexpr TColor White{255, 255, 255};
constexpr TColor Red{255, 0, 0};
constexpr TColor Blue{0, 0, 255};

// A 32-bit bitmap of Width x Height pixels, white, selected into a memory device context.
class GdiCanvasTest : public ::testing::Test {
 protected:
  static constexpr int Width = 12;
  static constexpr int Height = 8;

  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc_, nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Width;
    info.bmiHeader.biHeight = -Height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap_, nullptr);
    previousBitmap_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, Width, Height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }

  void TearDown() override {
    if (dc_ != nullptr) {
      SelectObject(dc_, previousBitmap_);
      DeleteDC(dc_);
    }
    if (bitmap_ != nullptr) {
      DeleteObject(bitmap_);
    }
  }

  TColor Pixel(int x, int y) const {
    const COLORREF pixel = GetPixel(dc_, x, y);
    return TColor{GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
  TGdiFonts fonts_;
};

TEST_F(GdiCanvasTest, FillRectCoversThePixelsFromTheTopLeftUpToTheBottomRight) {
  {
    TGdiCanvas canvas(dc_, fonts_);
    canvas.SetBrush(Red);
    canvas.FillRect({2, 1}, {10, 5});
  }
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const bool inside = x >= 2 && x < 10 && y >= 1 && y < 5;
      EXPECT_EQ(Pixel(x, y), inside ? Red : White) << x << "," << y;
    }
  }
}

TEST_F(GdiCanvasTest, AFrameAtHalfPixelsIsDrawnOnTheOutermostPixels) {
  // As the headspan drawing frames its area: a line at 0.5 lies on pixel 0, one at
  // width - 0.5 on the last pixel, and the closing corner is drawn too.
  {
    TGdiCanvas canvas(dc_, fonts_);
    canvas.SetPen(Blue, 1);
    const std::array<TCanvasPoint, 5> frame{{{0.5, 0.5},
                                             {Width - 0.5, 0.5},
                                             {Width - 0.5, Height - 0.5},
                                             {0.5, Height - 0.5},
                                             {0.5, 0.5}}};
    canvas.Polyline(frame);
  }
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const bool border = x == 0 || y == 0 || x == Width - 1 || y == Height - 1;
      EXPECT_EQ(Pixel(x, y), border ? Blue : White) << x << "," << y;
    }
  }
}

// At 144 dpi a canvas pixel is one and a half device pixels: the rectangle from (2, 1) to
// (6, 4) covers the device pixels 3 to 8 across and 1 to 5 down.
TEST_F(GdiCanvasTest, AtAnotherDensityTheCanvasIsScaledToIt) {
  {
    TGdiCanvas canvas(dc_, fonts_, 144);
    canvas.SetBrush(Red);
    canvas.FillRect({2, 1}, {6, 4});
  }
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const bool inside = x >= 3 && x < 9 && y >= 1 && y < 6;
      EXPECT_EQ(Pixel(x, y), inside ? Red : White) << x << "," << y;
    }
  }
}

TEST_F(GdiCanvasTest, TextExtentsComeBackInCanvasPixels) {
  TGdiCanvas designed(dc_, fonts_);
  designed.SetFont(TFont{"Tahoma", 8}, Blue);
  const TTextSize atDesign = designed.TextExtent("Spannweite");
  TGdiCanvas doubled(dc_, fonts_, 192);
  doubled.SetFont(TFont{"Tahoma", 8}, Blue);
  const TTextSize atTwice = doubled.TextExtent("Spannweite");
  // A scalable face at twice the size, measured back in pixels at 96 dpi: about as wide.
  EXPECT_NEAR(atTwice.Width, atDesign.Width, atDesign.Width * 0.15);
  EXPECT_NEAR(atTwice.Height, atDesign.Height, 2);
}

TEST_F(GdiCanvasTest, AThinLineIncludesItsEndPoint) {
  {
    TGdiCanvas canvas(dc_, fonts_);
    canvas.SetPen(Red, 1);
    canvas.Line({2.2, 3.7}, {6.9, 3.1});
  }
  for (int x = 0; x < Width; ++x) {
    EXPECT_EQ(Pixel(x, 3), x >= 2 && x <= 6 ? Red : White) << x;
  }
}

TEST_F(GdiCanvasTest, APolygonIsFilledAndOutlined) {
  {
    TGdiCanvas canvas(dc_, fonts_);
    canvas.SetPen(Blue, 1);
    canvas.SetBrush(Red);
    const std::array<TCanvasPoint, 4> corners{{{1, 1}, {9, 1}, {9, 6}, {1, 6}}};
    canvas.Polygon(corners);
  }
  EXPECT_EQ(Pixel(1, 1), Blue);
  EXPECT_EQ(Pixel(9, 6), Blue);
  EXPECT_EQ(Pixel(5, 3), Red);
  EXPECT_EQ(Pixel(10, 3), White);
  EXPECT_EQ(Pixel(5, 7), White);
}

TEST_F(GdiCanvasTest, LeavesTheDeviceContextWithItsOwnObjects) {
  const HGDIOBJ pen = GetCurrentObject(dc_, OBJ_PEN);
  const HGDIOBJ brush = GetCurrentObject(dc_, OBJ_BRUSH);
  const HGDIOBJ font = GetCurrentObject(dc_, OBJ_FONT);
  const int backgroundMode = GetBkMode(dc_);
  {
    TGdiCanvas canvas(dc_, fonts_);
    canvas.SetPen(Red, 3);
    canvas.SetPen(Blue, 1);
    canvas.SetBrush(Red);
    canvas.SetFont(TFont{"MS Sans Serif", 12}, Blue);
    canvas.TextOut({0, 0}, "x");
  }
  EXPECT_EQ(GetCurrentObject(dc_, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(dc_, OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), font);
  EXPECT_EQ(GetBkMode(dc_), backgroundMode);
}

TEST_F(GdiCanvasTest, TextIsMeasuredInItsCharactersNotItsBytes) {
  TGdiCanvas canvas(dc_, fonts_);
  canvas.SetFont(TFont{}, Blue);
  // "ä" is two bytes of UTF-8 but one character as wide as "a" in MS Sans Serif.
  const TTextSize umlaut = canvas.TextExtent("\u00E4");
  const TTextSize plain = canvas.TextExtent("a");
  EXPECT_GT(plain.Width, 0);
  EXPECT_EQ(umlaut.Width, plain.Width);
  EXPECT_EQ(umlaut.Height, plain.Height);
}

}  // namespace
}  // namespace drahtolin::win32
