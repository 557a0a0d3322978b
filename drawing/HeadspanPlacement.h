#pragma once

#include <array>
#include <string>
#include <vector>

#include "generator/HeadspanOutline.h"
#include "paint/Canvas.h"

namespace drahtolin {

// The texts of the dimensions, in metres as MetreText writes them.
struct THeadspanLabels {
  std::vector<std::string> Gaps;  // gap 1 to N: "4,50 m"
  std::string Span;               // "Spannweite 9,00 m"
  std::string ContactWire;        // "Fahrdrahthöhe 5,35 m"
  std::string UpperWire;          // "Höhe oberes Richtseil 7,75 m"
  std::string Sag;                // "Durchhang 4,20 m"
};

THeadspanLabels LabelsOf(const THeadspanOutline& outline);

// Where the drawing puts things in its area, in pixels: metres the same scale across and up,
// y growing upwards from rail level; the structure centred with the room its labels take.
struct THeadspanPlacement {
  // False when the outline does not fit a double or has no extent; then only the caption.
  bool Drawable = false;
  double PixelsPerMetre = 0;
  double OriginX = 0;  // the pixel column of x = 0, the middle of the span
  double RailY = 0;    // the pixel row of rail level
  double TextHeight = 0;
  // The outermost points of the structure, left and right, and its top.
  double StructureLeft = 0;
  double StructureRight = 0;
  // Under the rail: the gap labels in one row, or in two alternating rows where they do not
  // fit side by side, above the gap dimension line; then the span's label and line.
  int GapLabelRows = 1;
  double GapLabelTop = 0;
  double GapLineY = 0;
  double SpanLabelTop = 0;
  double SpanLineY = 0;

  TCanvasPoint ToPixel(double x, double y) const {
    return {OriginX + x * PixelsPerMetre, RailY - y * PixelsPerMetre};
  }
};

// Measures the labels on the canvas with its present font, which the caller has set.
THeadspanPlacement PlaceHeadspan(TCanvas& canvas, const THeadspanOutline& outline,
                                 const THeadspanLabels& labels, double width, double height);

// The pixel column of position k, 0 and N being the masts.
double PositionPixelX(const THeadspanOutline& outline, const THeadspanPlacement& placement, int k);
// The pixel row of a height above rail level.
double LevelPixelY(const THeadspanPlacement& placement, Extended metres);
// The pixel row of the span wire's ends, the sag above the upper cross wire.
double SagEndsPixelY(const THeadspanOutline& outline, const THeadspanPlacement& placement);
// A face's corners in pixels, in the file's order.
std::array<TCanvasPoint, 4> FaceCorners(const THeadspanPlacement& placement,
                                        const THeadspanOutline::TFace& face);

// Room at the top of the area that the caption takes.
constexpr double CaptionHeight = 18;
// Room between the area's edge and everything else.
constexpr double DrawingMargin = 12;
// How far the dimension lines stand off the structure.
constexpr double DimensionStep = 10;

}  // namespace drahtolin
