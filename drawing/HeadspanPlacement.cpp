#include "drawing/HeadspanPlacement.h"

#include <algorithm>
#include <cmath>

#include "drawing/MetreText.h"

namespace drahtolin {

namespace {

// The pixels of a text's width that keep two labels apart.
constexpr double LabelGap = 6;

struct TExtent {
  double MinX = 0;
  double MaxX = 0;
  double MinY = 0;  // rail level at least
  double MaxY = 0;
  bool Finite = true;
};

// Drawing only: pixels need no extended precision, the file's values stay untouched.
TExtent ExtentOf(const THeadspanOutline& outline) {
  TExtent extent;
  extent.MinX = extent.MaxX = static_cast<double>(outline.Points.front().X);
  for (const THeadspanOutline::TPoint& point : outline.Points) {
    const double x = static_cast<double>(point.X);
    const double y = static_cast<double>(point.Y);
    extent.Finite = extent.Finite && std::isfinite(x) && std::isfinite(y);
    extent.MinX = std::min(extent.MinX, x);
    extent.MaxX = std::max(extent.MaxX, x);
    extent.MinY = std::min(extent.MinY, y);
    extent.MaxY = std::max(extent.MaxY, y);
  }
  return extent;
}

// The span wire's x at position k, as the file holds it.
double PositionX(const THeadspanOutline& outline, int k) {
  return static_cast<double>(outline.Points[2 * k].X);
}

// Whether every gap's label fits between its two positions at this scale.
bool GapLabelsFitInOneRow(TCanvas& canvas, const THeadspanOutline& outline,
                          const THeadspanLabels& labels, double scale) {
  for (int k = 1; k <= outline.SegmentCount; ++k) {
    const double room = std::fabs(PositionX(outline, k) - PositionX(outline, k - 1)) * scale;
    if (canvas.TextExtent(labels.Gaps[k - 1]).Width + LabelGap > room) {
      return false;
    }
  }
  return true;
}

}  // namespace

double PositionPixelX(const THeadspanOutline& outline, const THeadspanPlacement& placement, int k) {
  return placement.ToPixel(PositionX(outline, k), 0).X;
}

double LevelPixelY(const THeadspanPlacement& placement, Extended metres) {
  return placement.ToPixel(0, static_cast<double>(metres)).Y;
}

double SagEndsPixelY(const THeadspanOutline& outline, const THeadspanPlacement& placement) {
  return placement
      .ToPixel(0, static_cast<double>(outline.Sag) + static_cast<double>(outline.UpperWireHeight))
      .Y;
}

std::array<TCanvasPoint, 4> FaceCorners(const THeadspanPlacement& placement,
                                        const THeadspanOutline::TFace& face) {
  std::array<TCanvasPoint, 4> corners;
  for (std::size_t i = 0; i < face.size(); ++i) {
    corners[i] = placement.ToPixel(static_cast<double>(face[i].X), static_cast<double>(face[i].Y));
  }
  return corners;
}

THeadspanLabels LabelsOf(const THeadspanOutline& outline) {
  THeadspanLabels labels;
  for (const Extended gap : outline.Gaps) {
    labels.Gaps.push_back(MetreText(gap));
  }
  labels.Span = "Spannweite " + MetreText(outline.Span);
  labels.ContactWire = "Fahrdrahth\u00F6he " + MetreText(outline.ContactWireHeight);
  labels.UpperWire = "H\u00F6he oberes Richtseil " + MetreText(outline.UpperWireHeight);
  labels.Sag = "Durchhang " + MetreText(outline.Sag);
  return labels;
}

THeadspanPlacement PlaceHeadspan(TCanvas& canvas, const THeadspanOutline& outline,
                                 const THeadspanLabels& labels, double width, double height) {
  THeadspanPlacement placement;
  if (outline.Points.empty()) {
    return placement;
  }
  const TExtent extent = ExtentOf(outline);
  const double textHeight = canvas.TextExtent(labels.Span).Height;
  placement.TextHeight = textHeight;

  // Left of the left mast: the contact-wire height's line two steps out with its label left of
  // it, the upper cross wire's one step out with its label left of that. Right of the right
  // mast: the sag's line one step out, its label right of it.
  const double leftRoom =
      std::max(2 * DimensionStep + 4 + canvas.TextExtent(labels.ContactWire).Width,
               DimensionStep + 4 + canvas.TextExtent(labels.UpperWire).Width);
  const double rightRoom = DimensionStep + 4 + canvas.TextExtent(labels.Sag).Width;
  const double top = CaptionHeight + 8;
  const double room = height - DrawingMargin / 2 - top;
  const double roomAcross = width - 2 * DrawingMargin - leftRoom - rightRoom;
  const auto belowRail = [&](int rows) { return 4 + rows * textHeight + 2 + 4 + textHeight + 6; };
  const auto scaleFor = [&](int rows) {
    return std::min(roomAcross / (extent.MaxX - extent.MinX),
                    (room - belowRail(rows)) / (extent.MaxY - extent.MinY));
  };

  double scale = scaleFor(1);
  if (!extent.Finite || !std::isfinite(scale) || scale <= 0) {
    return placement;
  }
  if (!GapLabelsFitInOneRow(canvas, outline, labels, scale)) {
    placement.GapLabelRows = 2;
    scale = scaleFor(2);
    if (!std::isfinite(scale) || scale <= 0) {
      return placement;
    }
  }
  placement.Drawable = true;
  placement.PixelsPerMetre = scale;

  const double across = leftRoom + (extent.MaxX - extent.MinX) * scale + rightRoom;
  placement.StructureLeft =
      DrawingMargin + leftRoom + std::max(0.0, (width - 2 * DrawingMargin - across) / 2);
  placement.StructureRight = placement.StructureLeft + (extent.MaxX - extent.MinX) * scale;
  placement.OriginX = placement.StructureLeft - extent.MinX * scale;

  const double up = (extent.MaxY - extent.MinY) * scale;
  const double structureTop =
      top + std::max(0.0, (room - up - belowRail(placement.GapLabelRows)) / 2);
  placement.RailY = structureTop + extent.MaxY * scale;
  // Points below rail level push the dimensions down with them.
  const double structureBottom = structureTop + up;
  placement.GapLabelTop = structureBottom + 4;
  placement.GapLineY = placement.GapLabelTop + placement.GapLabelRows * textHeight + 2;
  placement.SpanLabelTop = placement.GapLineY + 4;
  placement.SpanLineY = placement.SpanLabelTop + textHeight + 2;
  return placement;
}

}  // namespace drahtolin
