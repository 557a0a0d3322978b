#include "drawing/HeadspanDimensions.h"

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

// A label on a cleared ground, so that the extension lines it may cross in a crowded chain do
// not run through its letters.
void Label(TCanvas& canvas, TCanvasPoint topLeft, const std::string& text) {
  const TTextSize size = canvas.TextExtent(text);
  canvas.SetBrush(LabelGround);
  canvas.FillRect({topLeft.X - 1, topLeft.Y},
                  {topLeft.X + size.Width + 1, topLeft.Y + size.Height});
  canvas.TextOut(topLeft, text);
}

void GapAndSpanChain(TCanvas& canvas, const THeadspanOutline& outline,
                     const THeadspanLabels& labels, const THeadspanPlacement& placement,
                     const THeadspanLabelPlan& plan) {
  const int n = outline.SegmentCount;
  const double start = placement.GapLabelTop - LabelOffset + ExtensionGap;
  canvas.SetPen(DimensionInk, 1);
  for (int k = 0; k <= n; ++k) {
    const double x = PositionPixelX(outline, placement, k);
    const double end = k == 0 || k == n ? placement.SpanLineY : placement.GapLineY;
    canvas.Line({x, start}, {x, end + ExtensionOvershoot});
  }
  for (int k = 1; k <= n; ++k) {
    const double from = PositionPixelX(outline, placement, k - 1);
    const double to = PositionPixelX(outline, placement, k);
    DimensionLine(canvas, {from, placement.GapLineY}, {to, placement.GapLineY});
    if (plan.Gaps[k - 1]) {
      Label(canvas, *plan.Gaps[k - 1], labels.Gaps[k - 1]);
    }
  }
  const double left = PositionPixelX(outline, placement, 0);
  const double right = PositionPixelX(outline, placement, n);
  DimensionLine(canvas, {left, placement.SpanLineY}, {right, placement.SpanLineY});
  Label(canvas, plan.Span, labels.Span);
}

// Contact-wire height two steps left of the structure, the upper cross wire's one step left,
// both from rail level.
void HeightDimensions(TCanvas& canvas, const THeadspanOutline& outline,
                      const THeadspanLabels& labels, const THeadspanPlacement& placement,
                      const THeadspanLabelPlan& plan) {
  const double structure = placement.StructureLeft;
  const double contactLine = structure - 2 * DimensionStep;
  const double upperLine = structure - DimensionStep;
  const double contactLevel = LevelPixelY(placement, outline.ContactWireHeight);
  const double upperLevel = LevelPixelY(placement, outline.UpperWireHeight);
  canvas.SetPen(DimensionInk, 1);
  canvas.Line({structure - ExtensionGap, contactLevel},
              {contactLine - ExtensionOvershoot, contactLevel});
  canvas.Line({structure - ExtensionGap, upperLevel}, {upperLine - ExtensionOvershoot, upperLevel});
  DimensionLine(canvas, {contactLine, placement.RailY}, {contactLine, contactLevel});
  DimensionLine(canvas, {upperLine, placement.RailY}, {upperLine, upperLevel});
  Label(canvas, plan.ContactWire, labels.ContactWire);
  Label(canvas, plan.UpperWire, labels.UpperWire);
}

// From the lowest point's level H up to the span wire's ends at S + H, right of the structure.
void SagDimension(TCanvas& canvas, const THeadspanOutline& outline, const THeadspanLabels& labels,
                  const THeadspanPlacement& placement, const THeadspanLabelPlan& plan) {
  const double structure = placement.StructureRight;
  const double line = structure + DimensionStep;
  const double lowest = LevelPixelY(placement, outline.UpperWireHeight);
  const double ends = SagEndsPixelY(outline, placement);
  canvas.SetPen(DimensionInk, 1);
  canvas.Line({structure + ExtensionGap, ends}, {line + ExtensionOvershoot, ends});
  canvas.Line({structure + ExtensionGap, lowest}, {line + ExtensionOvershoot, lowest});
  DimensionLine(canvas, {line, lowest}, {line, ends});
  Label(canvas, plan.Sag, labels.Sag);
}

}  // namespace

void DimensionLine(TCanvas& canvas, TCanvasPoint from, TCanvasPoint to) {
  canvas.Line(from, to);
  const double dx = to.X - from.X;
  const double dy = to.Y - from.Y;
  // sqrt rather than hypot, which only the C library's mathematics (libm) has: the lengths are
  // far from overflow, and for the horizontal and vertical lines drawn here sqrt(d * d) is |d|
  // exactly, as hypot gives it. The file is compiled without errno for sqrt (CMakeLists.txt),
  // so that it is the one instruction and calls nothing.
  const double length = std::sqrt(dx * dx + dy * dy);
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
                    const THeadspanPlacement& placement, const THeadspanLabelPlan& plan) {
  GapAndSpanChain(canvas, outline, labels, placement, plan);
  HeightDimensions(canvas, outline, labels, placement, plan);
  SagDimension(canvas, outline, labels, placement, plan);
}

}  // namespace drahtolin
