/*
 * Checks the canvas that records drawing calls as SVG: how it writes numbers, escapes text, turns
 * calls into elements and measures text. Brush, pen and font are state that later calls pick up,
 * so the order of calls in the recording test decides which colours the elements carry.
 */
#include "drawing/SvgCanvas.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/drawing/SvgTestSupport.h"

namespace drahtolin {
namespace {

std::string Document(const TSvgCanvas& canvas) {
  std::string text;
  for (const std::string& line : canvas.DocumentLines()) {
    text += line + "\n";
  }
  return text;
}

TEST(SvgCanvasTest, NumbersHaveAPointAndAtMostThreeDecimals) {
  // A value that rounds to zero loses its minus sign, as -0.0001 does. Trailing zeros are dropped,
  // so 0.1 + 0.2, which is slightly more than 0.3 in binary, still reads "0.3", and 1e6 is written
  // without an exponent.
  const struct {
    double Value;
    const char* Text;
  } cases[] = {{0, "0"},           {-0.0, "0"},         {12.5, "12.5"},
               {1.0 / 3, "0.333"}, {-2.0005, "-2.001"}, {-0.0001, "0"},
               {960, "960"},       {1e6, "1000000"},    {0.1 + 0.2, "0.3"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SvgNumber(c.Value), c.Text) << c.Value;
  }
}

TEST(SvgCanvasTest, EscapesMarkupAndReplacesWhatXmlCannotHold) {
  EXPECT_EQ(SvgEscaped("a<b>&\"'"), "a&lt;b&gt;&amp;&quot;&apos;");
  EXPECT_EQ(SvgEscaped("S\u00FCd \u2212 1,0\u00B710\u00B3 \t"),
            "S\u00FCd \u2212 1,0\u00B710\u00B3 \t");
  // The length is given because the zero byte would otherwise end the literal and leave an empty
  // string.
  EXPECT_EQ(SvgEscaped(std::string("\x00\x1F", 2)), "\uFFFD\uFFFD");
  EXPECT_EQ(SvgEscaped("\xFC\xC3"), "\uFFFD\uFFFD");            // Windows-1252, a cut sequence
  EXPECT_EQ(SvgEscaped("\xC0\xAF"), "\uFFFD\uFFFD");            // overlong "/"
  EXPECT_EQ(SvgEscaped("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD");  // a surrogate
  // Well-formed UTF-8, but not a character XML allows: its three bytes give one replacement, while
  // the surrogate above gives one for each byte.
  EXPECT_EQ(SvgEscaped("\uFFFE"), "\uFFFD");
}

TEST(SvgCanvasTest, RecordsEachCallAsOneElementInAWellFormedDocument) {
  TSvgCanvas canvas(100, 50);
  canvas.SetBrush({255, 0, 16});
  canvas.FillRect({1, 2}, {11, 22});
  canvas.SetPen({0, 128, 255}, 1.5);
  canvas.Line({0, 0}, {10, 5});
  const std::array<TCanvasPoint, 3> points{{{0, 0}, {1.25, 2}, {3, 4}}};
  canvas.Polyline(points);
  canvas.Polygon(points);
  canvas.SetFont(TFont{"MS Sans Serif", 12}, {1, 2, 3});
  canvas.TextOut({5, 6}, "x & y");

  const testsupport::TSvgDocument svg = testsupport::ParseSvg(Document(canvas));
  ASSERT_TRUE(svg.WellFormed) << svg.Error;
  // The root and the five drawing calls; setting brush, pen or font adds no element.
  ASSERT_EQ(svg.Elements.size(), 6u);
  const auto& root = svg.Elements[0];
  EXPECT_EQ(root.Name, "svg");
  EXPECT_EQ(root.Attributes.at("width"), "100");
  EXPECT_EQ(root.Attributes.at("viewBox"), "0 0 100 50");
  const auto& rect = svg.Elements[1];
  EXPECT_EQ(rect.Attributes.at("x"), "1");
  // FillRect takes two corners, so the height is 22 - 2 = 20.
  EXPECT_EQ(rect.Attributes.at("height"), "20");
  EXPECT_EQ(rect.Attributes.at("fill"), "#ff0010");
  const auto& line = svg.Elements[2];
  EXPECT_EQ(line.Attributes.at("x2"), "10");
  EXPECT_EQ(line.Attributes.at("stroke"), "#0080ff");
  EXPECT_EQ(line.Attributes.at("stroke-width"), "1.5");
  EXPECT_EQ(svg.Elements[3].Attributes.at("points"), "0,0 1.25,2 3,4");
  // A polyline stays unfilled although a brush is set; the polygon after it takes that brush, set
  // before the pen.
  EXPECT_EQ(svg.Elements[3].Attributes.at("fill"), "none");
  EXPECT_EQ(svg.Elements[4].Attributes.at("fill"), "#ff0010");
  const auto& text = svg.Elements[5];
  EXPECT_EQ(text.Text, "x & y");
  EXPECT_EQ(text.Attributes.at("font-size"), "16");  // 12 points at 96 dpi
  EXPECT_EQ(text.Attributes.at("fill"), "#010203");
}

TEST(SvgCanvasTest, TextIsMeasuredWithTheAdvancesOfItsFace) {
  TSvgCanvas canvas(100, 50);
  canvas.SetFont(TFont{"MS Sans Serif", 12}, {});
  // Digits are 1303 units of DejaVu Sans's 2048, at 16 pixels.
  EXPECT_DOUBLE_EQ(canvas.TextExtent("00").Width, 2 * 1303 * 16 / 2048.0);
  // One character of two bytes in UTF-8: it must be measured once, at about 9.79 pixels, not byte
  // by byte.
  EXPECT_DOUBLE_EQ(canvas.TextExtent("\u00F6").Width, 1253 * 16 / 2048.0);
  EXPECT_GT(canvas.TextExtent("W").Width, canvas.TextExtent("i").Width);
  // The height belongs to the face and not to the letters, so even an empty text has one: 2384 *
  // 16 / 2048 = 18.625.
  EXPECT_DOUBLE_EQ(canvas.TextExtent("").Height, (1901 + 483) * 16 / 2048.0);
}

}  // namespace
}  // namespace drahtolin
