#pragma once

#include <array>
#include <string>
#include <vector>

#include "generator/HeadspanTypes.h"

namespace drahtolin {

// The geometry a run would write, for drawing it: every point in file order and every face
// as its four corners in file order. Computed by the same code as the file, without one.
struct THeadspanOutline {
  struct TPoint {
    Extended X;
    Extended Y;
  };
  using TFace = std::array<TPoint, 4>;

  int SegmentCount = 0;
  Extended Span = 0;
  Extended Sag = 0;
  Extended ContactWireHeight = 0;
  Extended UpperWireHeight = 0;
  Extended WireDistance = 0;
  // Whether stagger was given (and the file has arms), and the stagger of track 1 to N - 1.
  bool StaggerGiven = false;
  std::vector<Extended> Staggers;
  // The value of gap 1 to N, as the run converts it.
  std::vector<Extended> Gaps;
  std::vector<TPoint> Points;
  std::vector<TFace> SpanWireFaces;
  std::vector<TFace> DropperFaces;
  std::vector<TFace> CrossWireFaces;  // upper, then lower
  std::vector<TFace> ArmFaces;        // track 1 to N - 1, when stagger was given
};

// What the texts would give: true and the outline, or false and the message the run would
// show (a notice or an error's text, without the error box's period). The texts are read
// from a copy: the gap row is normalised there only, and the file name plays no part.
bool OutlineHeadspan(const THeadspanInput& input, THeadspanOutline& outline, std::string& message);

}  // namespace drahtolin
