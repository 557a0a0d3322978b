#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drawing/HeadspanPlacement.h"
#include "drawing/TextRoom.h"
#include "generator/HeadspanOutline.h"
#include "paint/Canvas.h"

namespace drahtolin {

// The top left corner of every label of a placed drawing. The span's, the heights' and the
// sag's are always shown. A gap's label or a track number is left out where it would meet
// another text, a wire or a mast in each of its rows.
struct THeadspanLabelPlan {
  std::vector<std::optional<TCanvasPoint>> Gaps;          // gap 1 to N
  std::vector<std::optional<TCanvasPoint>> TrackNumbers;  // track 1 to N - 1
  // With stagger given, track 1 to N - 1: "+0,30 m" under its contact point.
  std::vector<std::optional<TCanvasPoint>> Staggers;
  TCanvasPoint Span;
  TCanvasPoint ContactWire;
  TCanvasPoint UpperWire;
  TCanvasPoint Sag;
};

// Measures with the canvas's present font. The room holds what is drawn already (the
// caption); the wires, the masts and the labels placed are added to it. Gaps are labelled
// widest first, each in its own row where there are two and else in the other; then the track
// numbers, the one with the most room to its neighbours first, at rail level or one row above;
// then each track's stagger under its contact point, in the first of two rows that is free.
THeadspanLabelPlan PlanLabels(TCanvas& canvas, const THeadspanOutline& outline,
                              const THeadspanLabels& labels, const THeadspanPlacement& placement,
                              TTextRoom& room);

// The track number's text, "1" to "N - 1".
std::string TrackNumberText(int track);

// The pixel column of track k's contact point, beside the track by its stagger.
double ContactPixelX(const THeadspanOutline& outline, const THeadspanPlacement& placement, int k);

// Between a dimension line and its label.
constexpr double LabelOffset = 4;

}  // namespace drahtolin
