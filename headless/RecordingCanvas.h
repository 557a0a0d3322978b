#pragma once

#include <string>
#include <vector>

#include "paint/Canvas.h"

namespace drahtolin::headless {

// A canvas that keeps what was drawn on it, for tests to read back.
class TRecordingCanvas final : public TCanvas {
 public:
  struct TStroke {
    enum class TKind { FillRect, Line, Polyline, Polygon, Text } Kind;
    std::vector<TCanvasPoint> Points;
    std::string Text;
    TColor Pen;
    TColor Brush;
    TColor TextColor;
  };

  void SetPen(TColor color, double width) override;
  void SetBrush(TColor color) override { brush_ = color; }
  void SetFont(const TFont& font, TColor color) override;
  void FillRect(TCanvasPoint topLeft, TCanvasPoint bottomRight) override;
  void Line(TCanvasPoint from, TCanvasPoint to) override;
  void Polyline(std::span<const TCanvasPoint> points) override;
  void Polygon(std::span<const TCanvasPoint> corners) override;
  void TextOut(TCanvasPoint topLeft, const std::string& text) override;
  // A fixed cell per byte: enough to place text, nothing to measure a font by.
  TTextSize TextExtent(const std::string& text) override;

  std::vector<TStroke> Strokes;
  std::vector<std::string> Texts() const;

 private:
  void Add(TStroke::TKind kind, std::vector<TCanvasPoint> points, std::string text = {});

  TColor pen_;
  double penWidth_ = 1;
  TColor brush_;
  TFont font_;
  TColor textColor_;
};

}  // namespace drahtolin::headless
