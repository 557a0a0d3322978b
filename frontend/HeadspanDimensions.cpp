#include "frontend/HeadspanDimensions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace drahtolin {

namespace {

constexpr TColor DimensionInk{70, 70, 70};
constexpr TColor LabelGround{255, 255, 255};
constexpr double ArrowLength = 5;
constexpr double ArrowHalfWidth = 2.5;
// Extension lines begin this far off what they mark and end this far past the line.
constexpr double ExtensionGap = 2;
constexpr double ExtensionOvershoot = 3;
// Between a dimension line and its label.
constexpr double LabelOffset = 4;

double PositionX(const THeadspanOutline& outline, const THeadspanPlacement& placement, int k) {
  return placement.ToPixel(static_cast<double>(outline.Points[2 * k].X), 0).X;
}

double LevelY(const THeadspanPlacement& placement, Extended metres) {
  return placement.ToPixel(0, static_cast<double>(metres)).Y;
}

// A label on a cleared ground, so that the extension lines it may cross in a crowded chain do
// not run through its letters.
void Label(TCanvas& canvas, TCanvasPoint topLeft, const std::string& text) {
  const TTextSize size = canvas.TextExtent(text);
  canvas.SetBrush(LabelGround);
  canvas.FillRect({topLeft.X - 1, topLeft.Y},
                  {topLeft.X + size.Width + 1, topLeft.Y + size.Height});
  canvas.TextOut(topLeft, text);
}

void CentredLabel(TCanvas& canvas, double centreX, double top, const std::string& text) {
  Label(canvas, {centreX - canvas.TextExtent(text).Width / 2, top}, text);
}

void GapAndSpanChain(TCanvas& canvas, const THeadspanOutline& outline,
                     const THeadspanLabels& labels, const THeadspanPlacement& placement) {
  const int n = outline.SegmentCount;
  const double start = placement.GapLabelTop - LabelOffset + ExtensionGap;
  canvas.SetPen(DimensionInk, 1);
  for (int k = 0; k <= n; ++k) {
    const double x = PositionX(outline, placement, k);
    const double end = k == 0 || k == n ? placement.SpanLineY : placement.GapLineY;
    canvas.Line({x, start}, {x, end + ExtensionOvershoot});
  }
  for (int k = 1; k <= n; ++k) {
    const double from = PositionX(outline, placement, k - 1);
    const double to = PositionX(outline, placement, k);
    DimensionLine(canvas, {from, placement.GapLineY}, {to, placement.GapLineY});
    const int row = placement.GapLabelRows == 2 ? (k - 1) % 2 : 0;
    CentredLabel(canvas, (from + to) / 2, placement.GapLabelTop + row * placement.TextHeight,
                 labels.Gaps[k - 1]);
  }
  const double left = PositionX(outline, placement, 0);
  const double right = PositionX(outline, placement, n);
  DimensionLine(canvas, {left, placement.SpanLineY}, {right, placement.SpanLineY});
  CentredLabel(canvas, (left + right) / 2, placement.SpanLabelTop, labels.Span);
}

// Contact-wire height two steps left of the structure, the upper cross wire's one step left,
// both from rail level; each label left of its line at its level. The upper label moves up
// where the two levels lie too close for both.
void HeightDimensions(TCanvas& canvas, const THeadspanOutline& outline,
                      const THeadspanLabels& labels, const THeadspanPlacement& placement) {
  const double structure = placement.StructureLeft;
  const double contactLine = structure - 2 * DimensionStep;
  const double upperLine = structure - DimensionStep;
  const double contactLevel = LevelY(placement, outline.ContactWireHeight);
  const double upperLevel = LevelY(placement, outline.UpperWireHeight);
  canvas.SetPen(DimensionInk, 1);
  canvas.Line({structure - ExtensionGap, contactLevel},
              {contactLine - ExtensionOvershoot, contactLevel});
  canvas.Line({structure - ExtensionGap, upperLevel}, {upperLine - ExtensionOvershoot, upperLevel});
  DimensionLine(canvas, {contactLine, placement.RailY}, {contactLine, contactLevel});
  DimensionLine(canvas, {upperLine, placement.RailY}, {upperLine, upperLevel});

  const double height = placement.TextHeight;
  const double contactWidth = canvas.TextExtent(labels.ContactWire).Width;
  Label(canvas, {contactLine - LabelOffset - contactWidth, contactLevel - height / 2},
        labels.ContactWire);
  const double upperCentre = std::min(upperLevel, contactLevel - height - 2);
  const double upperWidth = canvas.TextExtent(labels.UpperWire).Width;
  Label(canvas, {upperLine - LabelOffset - upperWidth, upperCentre - height / 2}, labels.UpperWire);
}

// From the lowest point's level H up to the span wire's ends at S + H, right of the structure.
void SagDimension(TCanvas& canvas, const THeadspanOutline& outline, const THeadspanLabels& labels,
                  const THeadspanPlacement& placement) {
  const double structure = placement.StructureRight;
  const double line = structure + DimensionStep;
  const double lowest = LevelY(placement, outline.UpperWireHeight);
  const double ends = placement
                          .ToPixel(0, static_cast<double>(outline.Sag) +
                                          static_cast<double>(outline.UpperWireHeight))
                          .Y;
  canvas.SetPen(DimensionInk, 1);
  canvas.Line({structure + ExtensionGap, ends}, {line + ExtensionOvershoot, ends});
  canvas.Line({structure + ExtensionGap, lowest}, {line + ExtensionOvershoot, lowest});
  DimensionLine(canvas, {line, lowest}, {line, ends});
  Label(canvas, {line + LabelOffset, (lowest + ends) / 2 - placement.TextHeight / 2}, labels.Sag);
}

}  // namespace

void DimensionLine(TCanvas& canvas, TCanvasPoint from, TCanvasPoint to) {
  canvas.Line(from, to);
  const double dx = to.X - from.X;
  const double dy = to.Y - from.Y;
  const double length = std::hypot(dx, dy);
  if (length < 2 * ArrowLength + 2) {
    return;
  }
  // Unit vector along the line and its normal.
  const double ux = dx / length;
  const double uy = dy / length;
  const auto head = [&](TCanvasPoint tip, double direction) {
    const double bx = tip.X + direction * ux * ArrowLength;
    const double by = tip.Y + direction * uy * ArrowLength;
    const std::array<TCanvasPoint, 3> wings{{{bx - uy * ArrowHalfWidth, by + ux * ArrowHalfWidth},
                                             tip,
                                             {bx + uy * ArrowHalfWidth, by - ux * ArrowHalfWidth}}};
    canvas.Polyline(wings);
  };
  head(from, 1);
  head(to, -1);
}

void DrawDimensions(TCanvas& canvas, const THeadspanOutline& outline, const THeadspanLabels& labels,
                    const THeadspanPlacement& placement) {
  GapAndSpanChain(canvas, outline, labels, placement);
  HeightDimensions(canvas, outline, labels, placement);
  SagDimension(canvas, outline, labels, placement);
}

}  // namespace drahtolin
