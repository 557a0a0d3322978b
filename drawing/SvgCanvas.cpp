/*
 * Records canvas calls as SVG text: pen, brush and font stay as current state, and each drawing
 * call turns them with its coordinates into one finished element string. Later state changes
 * therefore never touch elements already recorded. Coordinates pass through SvgNumber and drawn
 * text through SvgEscaped, so the markup stays well formed whatever the values. TextExtent
 * measures from built-in advance widths instead of asking a toolkit, and steps through bytes just
 * as SvgEscaped does, so measured and written text agree. DocumentLines wraps the recorded
 * elements at any time without changing them.
 */
#include "drawing/SvgCanvas.h"

#include <cmath>
#include <cstdint>

#include "drawing/ThousandthsText.h"
#include "text/Utf8.h"

namespace drahtolin {

namespace {

// Goes unescaped into a double-quoted attribute, so it must hold no double quote, ampersand or
// less-than sign. The first face has to match the metrics below, or labels are measured at other
// widths than they show.
constexpr const char* FontFamily = "DejaVu Sans, Verdana, sans-serif";
constexpr const char* Replacement = "\uFFFD";

// DejaVu Sans (version 2.37): its em is 2048 units; ascent 1901, descent 483, no line gap.
constexpr double UnitsPerEm = 2048;
// Fractions of the font size: at 12 pixels the baseline lies about 11.14 pixels below the cell's
// top and the cell is about 13.97 pixels high.
constexpr double Ascent = 1901 / UnitsPerEm;
constexpr double LineHeight = (1901 + 483) / UnitsPerEm;
// Advance widths of the characters " " to "~".
constexpr std::uint16_t AsciiAdvance[95] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};
// The other characters the drawing writes; any else counts as a digit's width.
struct TAdvance {
  char32_t Code;
  std::uint16_t Units;
};
// Searched from front to back, so the order of the entries does not affect the result.
constexpr TAdvance OtherAdvance[] = {
    {0x00A0, 651},  {0x00B2, 821},  {0x00B3, 821},  {0x00B7, 651},  {0x00B9, 821},  {0x00C4, 1401},
    {0x00D6, 1612}, {0x00DC, 1499}, {0x00DF, 1290}, {0x00E4, 1255}, {0x00F6, 1253}, {0x00FC, 1298},
    {0x201C, 1061}, {0x201E, 1061}, {0x2070, 821},  {0x2074, 821},  {0x2075, 821},  {0x2076, 821},
    {0x2077, 821},  {0x2078, 821},  {0x2079, 821},  {0x207B, 1081}, {0x2212, 1716}};
constexpr std::uint16_t DefaultAdvance = 1303;

// The table index is the code less 0x20, so "~" (0x7E) reaches the last entry, 94. Control
// characters and 0x7F miss both tables and get the default width.
std::uint16_t AdvanceOf(char32_t code) {
  if (code >= 0x20 && code < 0x7F) {
    return AsciiAdvance[code - 0x20];
  }
  for (const TAdvance& advance : OtherAdvance) {
    if (advance.Code == code) {
      return advance.Units;
    }
  }
  return DefaultAdvance;
}

// Two hex digits for each part, high half first: 70 is 4 * 16 + 6, so {70, 70, 70} becomes
// "#464646".
std::string Colour(TColor color) {
  constexpr char Hex[] = "0123456789abcdef";
  std::string text = "#";
  for (const std::uint8_t part : {color.Red, color.Green, color.Blue}) {
    text += Hex[part >> 4];
    text += Hex[part & 15];
  }
  return text;
}

std::string PointList(std::span<const TCanvasPoint> points) {
  std::string list;
  for (const TCanvasPoint& point : points) {
    if (!list.empty()) {
      list += ' ';
    }
    list += SvgNumber(point.X) + ',' + SvgNumber(point.Y);
  }
  return list;
}

}  // namespace

// The point ends the stripping of zeros, so those of the whole part survive: "100.000" shrinks to
// "100." and then "100", "0.500" to "0.5". Values that are not finite become "0", as
// ThousandthsText takes finite ones only.
std::string SvgNumber(double value) {
  if (!std::isfinite(value)) {
    return "0";
  }
  std::string number = ThousandthsText(value);
  while (number.back() == '0') {
    number.pop_back();
  }
  if (number.back() == '.') {
    number.pop_back();
  }
  // A tiny negative value such as -0.0001 rounds to "-0.000" and arrives here as "-0".
  return number == "-0" ? "0" : number;
}

std::string SvgEscaped(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length;
    const char32_t code = DecodeUtf8At(text, i, length);
    if (length == 0) {
      escaped += Replacement;
      // Only one byte is skipped, so decoding picks up again at the next possible character and
      // the loop moves on even on broken input.
      ++i;
      continue;
    }
    const bool allowed = code >= 0x20 ? code != 0xFFFE && code != 0xFFFF
                                      : code == '\t' || code == '\n' || code == '\r';
    // One pass over the source text, so the ampersands of references just written are not escaped
    // again.
    switch (code) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        escaped += allowed ? text.substr(i, length) : Replacement;
    }
    i += length;
  }
  return escaped;
}

// The font size is set here too, so text can be measured before the first SetFont. Points become
// pixels at 96/72: 9 points give 12 pixels.
TSvgCanvas::TSvgCanvas(double width, double height)
    : width_(width), height_(height), fontPixels_(TFont{}.Size * 96.0 / 72.0) {}

void TSvgCanvas::SetPen(TColor color, double width) {
  pen_ = color;
  penWidth_ = width;
}

void TSvgCanvas::SetBrush(TColor color) {
  brush_ = color;
}

void TSvgCanvas::SetFont(const TFont& font, TColor color) {
  fontPixels_ = font.Size * 96.0 / 72.0;
  fontColor_ = color;
}

std::string TSvgCanvas::Stroke() const {
  return " stroke=\"" + Colour(pen_) + "\" stroke-width=\"" + SvgNumber(penWidth_) + "\"";
}

// Without a stroke the rectangle covers just the area between its corners; the pen plays no part.
void TSvgCanvas::FillRect(TCanvasPoint topLeft, TCanvasPoint bottomRight) {
  elements_.push_back("<rect x=\"" + SvgNumber(topLeft.X) + "\" y=\"" + SvgNumber(topLeft.Y) +
                      "\" width=\"" + SvgNumber(bottomRight.X - topLeft.X) + "\" height=\"" +
                      SvgNumber(bottomRight.Y - topLeft.Y) + "\" fill=\"" + Colour(brush_) +
                      "\"/>");
}

// The square cap carries the line half a pen width beyond both ends.
void TSvgCanvas::Line(TCanvasPoint from, TCanvasPoint to) {
  elements_.push_back("<line x1=\"" + SvgNumber(from.X) + "\" y1=\"" + SvgNumber(from.Y) +
                      "\" x2=\"" + SvgNumber(to.X) + "\" y2=\"" + SvgNumber(to.Y) + "\"" +
                      Stroke() + " stroke-linecap=\"square\"/>");
}

// SVG fills a polyline in black unless told otherwise, hence the explicit "none".
void TSvgCanvas::Polyline(std::span<const TCanvasPoint> points) {
  elements_.push_back("<polyline points=\"" + PointList(points) + "\" fill=\"none\"" + Stroke() +
                      "/>");
}

// Round joins keep sharp corners from growing long mitred points beyond the outline.
void TSvgCanvas::Polygon(std::span<const TCanvasPoint> corners) {
  elements_.push_back("<polygon points=\"" + PointList(corners) + "\" fill=\"" + Colour(brush_) +
                      "\"" + Stroke() + " stroke-linejoin=\"round\"/>");
}

void TSvgCanvas::TextOut(TCanvasPoint topLeft, const std::string& text) {
  // SVG places text by its baseline; the canvas by the top of its cell.
  elements_.push_back("<text x=\"" + SvgNumber(topLeft.X) + "\" y=\"" +
                      SvgNumber(topLeft.Y + Ascent * fontPixels_) + "\" font-size=\"" +
                      SvgNumber(fontPixels_) + "\" fill=\"" + Colour(fontColor_) +
                      "\" xml:space=\"preserve\">" + SvgEscaped(text) + "</text>");
}

// Adds up advance widths in font units and scales once at the end: "1,0" is 1303 + 651 + 1303 =
// 3257 units, about 19.08 pixels at a 12 pixel font. The height is that of one line whatever the
// text, so an empty text has width 0 but full height.
TTextSize TSvgCanvas::TextExtent(const std::string& text) {
  double units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length;
    const char32_t code = DecodeUtf8At(text, i, length);
    // An invalid byte counts as the default width and one byte, matching the single U+FFFD that
    // SvgEscaped writes for it.
    units += length == 0 ? DefaultAdvance : AdvanceOf(code);
    i += length == 0 ? 1 : length;
  }
  return {units / UnitsPerEm * fontPixels_, LineHeight * fontPixels_};
}

std::vector<std::string> TSvgCanvas::DocumentLines() const {
  std::vector<std::string> lines;
  // Three more than the elements: declaration, opening tag and closing tag.
  lines.reserve(elements_.size() + 3);
  lines.push_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  // The viewBox repeats the size, so one user unit is one pixel and canvas coordinates need no
  // conversion. The font family set here is inherited by the text elements.
  lines.push_back("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + SvgNumber(width_) +
                  "\" height=\"" + SvgNumber(height_) + "\" viewBox=\"0 0 " + SvgNumber(width_) +
                  " " + SvgNumber(height_) + "\" font-family=\"" + FontFamily + "\">");
  lines.insert(lines.end(), elements_.begin(), elements_.end());
  lines.push_back("</svg>");
  return lines;
}

}  // namespace drahtolin
