// The high-contrast canvas: WCAG's contrast ratio, and every colour a drawing sets mapped to
// the theme's two, with a text colour that stands out where the theme's does not.
#include "paint/HighContrastCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace drahtolin {
namespace {

TEST(ContrastRatioTest, AsWcagComputesIt) {
  const struct {
    TColor A;
    TColor B;
    double Ratio;
  } cases[] = {
      {{0, 0, 0}, {255, 255, 255}, 21.0},
      {{255, 255, 255}, {0, 0, 0}, 21.0},
      {{119, 119, 119}, {119, 119, 119}, 1.0},
      // #767676 on white, the lightest grey for small text: 4.54:1.
      {{0x76, 0x76, 0x76}, {255, 255, 255}, 4.54},
      // #777777: 4.48:1, just short of it.
      {{0x77, 0x77, 0x77}, {255, 255, 255}, 4.48},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.A, c.B), c.Ratio, 0.005);
  }
}

// Records the colours the inner canvas is given.
class TColourRecorder final : public TCanvas {
 public:
  std::vector<TColor> Pens, Brushes, Fonts;
  void SetPen(TColor color, double) override { Pens.push_back(color); }
  void SetBrush(TColor color) override { Brushes.push_back(color); }
  void SetFont(const TFont&, TColor color) override { Fonts.push_back(color); }
  void FillRect(TCanvasPoint, TCanvasPoint) override {}
  void Line(TCanvasPoint, TCanvasPoint) override {}
  void Polyline(std::span<const TCanvasPoint>) override {}
  void Polygon(std::span<const TCanvasPoint>) override {}
  void TextOut(TCanvasPoint, const std::string&) override {}
  TTextSize TextExtent(const std::string&) override { return {}; }
};

TEST(HighContrastCanvasTest, EveryColourBecomesOneOfTheThemes) {
  const struct {
    const char* Theme;
    THighContrast Colours;
    TColor Text;
  } cases[] = {
      {"white on black", {{0, 0, 0}, {255, 255, 255}}, {255, 255, 255}},
      {"yellow on black", {{0, 0, 0}, {255, 255, 0}}, {255, 255, 0}},
      {"black on white", {{255, 255, 255}, {0, 0, 0}}, {0, 0, 0}},
      // A pair too alike for text: white on a dark blue ground, black on a light one.
      {"grey on dark blue", {{0, 0, 128}, {60, 60, 60}}, {255, 255, 255}},
      {"grey on light grey", {{220, 220, 220}, {180, 180, 180}}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Theme);
    TColourRecorder recorder;
    THighContrastCanvas canvas(recorder, c.Colours);
    canvas.SetBrush({255, 255, 255});
    canvas.SetBrush({60, 110, 170});
    canvas.SetPen({160, 160, 160}, 1);
    canvas.SetPen({200, 120, 40}, 3);
    canvas.SetFont(TFont{}, {160, 0, 0});
    EXPECT_EQ(recorder.Brushes, (std::vector<TColor>{c.Colours.Background, c.Text}));
    EXPECT_EQ(recorder.Pens, (std::vector<TColor>{c.Text, c.Text}));
    EXPECT_EQ(recorder.Fonts, (std::vector<TColor>{c.Text}));
    EXPECT_GE(ContrastRatio(c.Text, c.Colours.Background), 4.5);
  }
}

}  // namespace
}  // namespace drahtolin
