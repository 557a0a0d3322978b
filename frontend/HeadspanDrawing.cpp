/*
 * Builds the preview of a headspan in two steps: DrawingOfInput computes the outline and a caption
 * from the input, and DrawHeadspan paints that result on a canvas. An input without an outline
 * still gives a drawing, with the message in its caption and nothing below it. Painting fits the
 * outline into the area under the caption at one scale for both axes, then goes from back to
 * front, so later parts cover earlier ones. The canvas keeps its pen, brush and font between
 * calls, so each must be set before the shapes that use it.
 */
#include "frontend/HeadspanDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace drahtolin {
namespace {

constexpr double Margin = 12;
constexpr double CaptionHeight = 18;

constexpr TColor Background{255, 255, 255};
constexpr TColor Frame{160, 160, 160};
constexpr TColor Ink{0, 0, 0};
constexpr TColor Rail{140, 110, 80};
constexpr TColor Mast{90, 90, 90};
constexpr TColor CrossWire{60, 110, 170};
constexpr TColor Dropper{200, 120, 40};
constexpr TColor SpanWire{30, 30, 30};

// Metres in the German way: a comma, six significant digits, no trailing zeros.
std::string Metres(Extended value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
  std::string metres(text);
  std::replace(metres.begin(), metres.end(), '.', ',');
  return metres;
}

std::string TrackCount(int tracks) {
  return tracks == 1 ? "1 Gleis" : std::to_string(tracks) + " Gleise";
}

}  // namespace

THeadspanDrawing DrawingOfInput(const THeadspanInput& input) {
  THeadspanDrawing drawing;
  std::string message;
  drawing.HasOutline = OutlineHeadspan(input, drawing.Outline, message);
  if (drawing.HasOutline) {
    // Tracks lie at the inner division points, so there is one fewer than segments: three segments
    // mean "2 Gleise".
    drawing.Caption = "Vorschau: Spannweite " + Metres(drawing.Outline.Span) + " m, Durchhang " +
                      Metres(drawing.Outline.Sag) + " m, " +
                      TrackCount(drawing.Outline.SegmentCount - 1);
  } else {
    drawing.Caption = "Vorschau: " + message;
  }
  return drawing;
}

void DrawHeadspan(TCanvas& canvas, const THeadspanDrawing& drawing, double width, double height) {
  canvas.SetBrush(Background);
  canvas.FillRect({0, 0}, {width, height});
  canvas.SetPen(Frame, 1);
  // Half-pixel offsets centre the one-pixel pen on the outermost pixels, so the frame is not
  // blurred or cut off at the edge. The fifth point repeats the first because a polyline does not
  // close itself.
  const std::array<TCanvasPoint, 5> frame{{{0.5, 0.5},
                                           {width - 0.5, 0.5},
                                           {width - 0.5, height - 0.5},
                                           {0.5, height - 0.5},
                                           {0.5, 0.5}}};
  canvas.Polyline(frame);
  // Must come before TextExtent, which measures with the current font.
  canvas.SetFont(TFont{}, Ink);
  const TTextSize captionSize = canvas.TextExtent(drawing.Caption);
  canvas.TextOut({Margin, 2 + (CaptionHeight - captionSize.Height) / 2}, drawing.Caption);
  const THeadspanOutline& outline = drawing.Outline;
  // Background, frame and caption are already painted, so a failed input still shows its message.
  if (!drawing.HasOutline || outline.Points.empty()) {
    return;
  }

  // Drawing only: pixels need no extended precision, the file's values stay untouched.
  const int n = outline.SegmentCount;
  // Even indices hold the points at the segment ends: 0 and 2n are the masts, 2k between them the
  // tracks. Points must therefore reach at least index 2n.
  const double leftMast = static_cast<double>(outline.Points[0].X);
  const double rightMast = static_cast<double>(outline.Points[2 * n].X);
  double minX = std::min(leftMast, rightMast);
  double maxX = std::max(leftMast, rightMast);
  // Starting from zero keeps rail level within the range even if all points lie above it.
  double minY = 0;  // rail level
  double maxY = 0;
  for (const THeadspanOutline::TPoint& point : outline.Points) {
    minX = std::min(minX, static_cast<double>(point.X));
    maxX = std::max(maxX, static_cast<double>(point.X));
    minY = std::min(minY, static_cast<double>(point.Y));
    maxY = std::max(maxY, static_cast<double>(point.Y));
  }
  const double areaLeft = Margin;
  const double areaTop = CaptionHeight + 4;
  const double areaWidth = width - 2 * Margin;
  const double areaHeight = height - CaptionHeight - 4 - Margin;
  // The tighter direction decides. On 960 by 480 pixels the area is 936 by 446; an outline 30 m
  // wide and 12 m high allows 31.2 across and 37.17 up, so 31.2 pixels per metre are used.
  const double scale = std::min(areaWidth / (maxX - minX), areaHeight / (maxY - minY));
  // An outline with no extent either way divides by zero to infinity, and a canvas smaller than
  // its margins gives a scale of zero or less; neither can be drawn.
  if (!std::isfinite(scale) || scale <= 0) {
    return;
  }
  // Equal metres across and up, centred in the area; y grows upwards.
  const double left = areaLeft + (areaWidth - (maxX - minX) * scale) / 2;
  // Half the unused height goes below: in that example 12 m take 374.4 pixels, 71.6 are left over,
  // and the bottom lies at 22 + 446 - 35.8 = 432.2.
  const double bottom = areaTop + areaHeight - (areaHeight - (maxY - minY) * scale) / 2;
  const auto toPixel = [&](double x, double y) {
    return TCanvasPoint{left + (x - minX) * scale, bottom - (y - minY) * scale};
  };
  // The outline pen has the fill's colour, so faces thinner than a pixel at this scale stay
  // visible. A face must not have more than the four points that corners holds.
  const auto fillFaces = [&](const std::vector<THeadspanOutline::TFace>& faces, TColor colour) {
    canvas.SetPen(colour, 1);
    canvas.SetBrush(colour);
    for (const THeadspanOutline::TFace& face : faces) {
      std::array<TCanvasPoint, 4> corners;
      for (std::size_t i = 0; i < face.size(); ++i) {
        corners[i] = toPixel(static_cast<double>(face[i].X), static_cast<double>(face[i].Y));
      }
      canvas.Polygon(corners);
    }
  };

  // Rail level across the whole span, the tracks marked under their droppers.
  canvas.SetPen(Rail, 2);
  canvas.Line(toPixel(minX, 0), toPixel(maxX, 0));
  // Leaves out both masts, so the marks match the track count in the caption. Their 8 pixels are
  // added after conversion and do not grow with the scale.
  for (int k = 1; k < n; ++k) {
    const TCanvasPoint track = toPixel(static_cast<double>(outline.Points[2 * k].X), 0);
    canvas.Line({track.X - 4, track.Y}, {track.X + 4, track.Y});
  }
  // The masts from rail level to the span wire's upper edge at each end.
  canvas.SetPen(Mast, 3);
  canvas.Line(toPixel(leftMast, 0), toPixel(leftMast, static_cast<double>(outline.Points[0].Y)));
  canvas.Line(toPixel(rightMast, 0),
              toPixel(rightMast, static_cast<double>(outline.Points[2 * n].Y)));
  // The span wire comes last and so lies over the droppers and cross wires where they meet.
  fillFaces(outline.CrossWireFaces, CrossWire);
  fillFaces(outline.DropperFaces, Dropper);
  fillFaces(outline.SpanWireFaces, SpanWire);
}

}  // namespace drahtolin
