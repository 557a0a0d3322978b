#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "paint/Canvas.h"

// A canvas that draws on another and keeps the box of every text, as that canvas measures it
// in the font the text is drawn in, and the bounds of what no text may cover: every polygon
// (the file's faces) and every line of a pen 3 px wide or more (masts, contact wires), with
// its square ends.
namespace drahtolin::testsupport {

struct TBox {
  double Left;
  double Top;
  double Right;
  double Bottom;
};

inline bool Overlap(const TBox& a, const TBox& b) {
  constexpr double Tolerance = 0.01;
  return a.Left < b.Right - Tolerance && b.Left < a.Right - Tolerance &&
         a.Top < b.Bottom - Tolerance && b.Top < a.Bottom - Tolerance;
}

class TTextBoxCanvas final : public TCanvas {
 public:
  struct TText {
    std::string Text;
    TBox Box;
  };

  explicit TTextBoxCanvas(TCanvas& inner) : inner_(inner) {}

  void SetPen(TColor color, double width) override {
    penWidth_ = width;
    inner_.SetPen(color, width);
  }
  void SetBrush(TColor color) override { inner_.SetBrush(color); }
  void SetFont(const TFont& font, TColor color) override { inner_.SetFont(font, color); }
  void FillRect(TCanvasPoint topLeft, TCanvasPoint bottomRight) override {
    inner_.FillRect(topLeft, bottomRight);
  }
  void Line(TCanvasPoint from, TCanvasPoint to) override {
    if (penWidth_ >= 3) {
      const double half = penWidth_ / 2;
      Structure.push_back({std::min(from.X, to.X) - half, std::min(from.Y, to.Y) - half,
                           std::max(from.X, to.X) + half, std::max(from.Y, to.Y) + half});
    }
    inner_.Line(from, to);
  }
  void Polyline(std::span<const TCanvasPoint> points) override { inner_.Polyline(points); }
  void Polygon(std::span<const TCanvasPoint> corners) override {
    TBox bounds{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
    for (const TCanvasPoint& corner : corners) {
      bounds = {std::min(bounds.Left, corner.X), std::min(bounds.Top, corner.Y),
                std::max(bounds.Right, corner.X), std::max(bounds.Bottom, corner.Y)};
    }
    Structure.push_back(bounds);
    inner_.Polygon(corners);
  }
  void TextOut(TCanvasPoint topLeft, const std::string& text) override {
    const TTextSize size = inner_.TextExtent(text);
    Texts.push_back(
        {text, {topLeft.X, topLeft.Y, topLeft.X + size.Width, topLeft.Y + size.Height}});
    inner_.TextOut(topLeft, text);
  }
  TTextSize TextExtent(const std::string& text) override { return inner_.TextExtent(text); }

  // Each pair of texts whose boxes overlap and each text on the structure, as
  // "\"a\" and \"b\"" and "\"a\" on the structure"; none where the labels keep apart.
  std::vector<std::string> Collisions() const {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < Texts.size(); ++i) {
      for (std::size_t j = i + 1; j < Texts.size(); ++j) {
        if (Overlap(Texts[i].Box, Texts[j].Box)) {
          found.push_back('"' + Texts[i].Text + "\" and \"" + Texts[j].Text + '"');
        }
      }
      for (const TBox& wire : Structure) {
        if (Overlap(Texts[i].Box, wire)) {
          found.push_back('"' + Texts[i].Text + "\" on the structure");
        }
      }
    }
    return found;
  }

  std::vector<TText> Texts;
  std::vector<TBox> Structure;

 private:
  TCanvas& inner_;
  double penWidth_ = 1;
};

}  // namespace drahtolin::testsupport
