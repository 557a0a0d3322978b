#include "drawing/HeadspanLabelPlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "drawing/MetreText.h"
#include "paint/NearestWhole.h"

namespace drahtolin {

namespace {

// Half the pens of a contact wire seen end-on and of a mast, as drawn (with square ends).
constexpr double ContactWireHalfPen = 2;
constexpr double MastHalfPen = 1.5;
// Between the rail and the track numbers' lowest row.
constexpr double TrackNumberLift = 5;

std::array<TCanvasPoint, 4> Rectangle(double left, double top, double right, double bottom) {
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

// What a label must not cover: the file's faces, each track's contact wire and the masts.
void CoverStructure(TTextRoom& room, const THeadspanOutline& outline,
                    const THeadspanPlacement& placement) {
  for (const auto* faces : {&outline.CrossWireFaces, &outline.DropperFaces, &outline.SpanWireFaces,
                            &outline.ArmFaces}) {
    for (const THeadspanOutline::TFace& face : *faces) {
      room.Cover(FaceCorners(placement, face));
    }
  }
  const double level = LevelPixelY(placement, outline.ContactWireHeight);
  const double half = ContactWireHalfPen;
  for (int k = 1; k < outline.SegmentCount; ++k) {
    const double x = ContactPixelX(outline, placement, k);
    room.Cover(Rectangle(x - half, level - 0.5 - half, x + half, level + 0.5 + half));
  }
  // A mast from its top down to the rail, which hides its foot.
  for (const int k : {0, outline.SegmentCount}) {
    const double x = PositionPixelX(outline, placement, k);
    const double top = LevelPixelY(placement, outline.Points[2 * k].Y);
    room.Cover(Rectangle(x - MastHalfPen, std::min(top - MastHalfPen, placement.RailY),
                         x + MastHalfPen, std::max(top + MastHalfPen, placement.RailY)));
  }
}

TCanvasPoint Shown(TCanvas& canvas, TTextRoom& room, TCanvasPoint topLeft,
                   const std::string& text) {
  room.Take(TextBoxAt(topLeft, canvas.TextExtent(text)));
  return topLeft;
}

// The first of the rows' tops where the text, centred on centreX, is free; taken, or none.
std::optional<TCanvasPoint> FirstFree(TCanvas& canvas, TTextRoom& room, double centreX,
                                      std::span<const double> tops, const std::string& text) {
  const TTextSize size = canvas.TextExtent(text);
  for (const double top : tops) {
    const TCanvasPoint topLeft{centreX - size.Width / 2, top};
    const TTextBox box = TextBoxAt(topLeft, size);
    if (room.IsFree(box)) {
      room.Take(box);
      return topLeft;
    }
  }
  return std::nullopt;
}

// The indices 0 to rooms.size() - 1, the widest room first; rooms equal to the pixel, as a row
// of equal gaps gives them with rounding apart, from the left.
std::vector<int> WidestFirst(const std::vector<double>& rooms) {
  std::vector<int> order(rooms.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return NearestWhole(rooms[a]) > NearestWhole(rooms[b]); });
  return order;
}

// Contact-wire height two steps left of the structure, the upper cross wire's one step left,
// each label left of its line at its level; the upper one moves up where the two levels lie
// too close for both. The sag's label right of its line, one step right of the structure.
void PlanFixedLabels(TCanvas& canvas, const THeadspanOutline& outline,
                     const THeadspanLabels& labels, const THeadspanPlacement& placement,
                     TTextRoom& room, THeadspanLabelPlan& plan) {
  const double height = placement.TextHeight;
  const double left = PositionPixelX(outline, placement, 0);
  const double right = PositionPixelX(outline, placement, outline.SegmentCount);
  plan.Span =
      Shown(canvas, room,
            {(left + right) / 2 - canvas.TextExtent(labels.Span).Width / 2, placement.SpanLabelTop},
            labels.Span);

  const double contactLine = placement.StructureLeft - 2 * DimensionStep;
  const double upperLine = placement.StructureLeft - DimensionStep;
  const double contactLevel = LevelPixelY(placement, outline.ContactWireHeight);
  const double upperLevel = LevelPixelY(placement, outline.UpperWireHeight);
  plan.ContactWire = Shown(canvas, room,
                           {contactLine - LabelOffset - canvas.TextExtent(labels.ContactWire).Width,
                            contactLevel - height / 2},
                           labels.ContactWire);
  const double upperCentre = std::min(upperLevel, contactLevel - height - 2);
  plan.UpperWire = Shown(canvas, room,
                         {upperLine - LabelOffset - canvas.TextExtent(labels.UpperWire).Width,
                          upperCentre - height / 2},
                         labels.UpperWire);

  const double sagLine = placement.StructureRight + DimensionStep;
  plan.Sag = Shown(
      canvas, room,
      {sagLine + LabelOffset,
       (LevelPixelY(placement, outline.UpperWireHeight) + SagEndsPixelY(outline, placement)) / 2 -
           height / 2},
      labels.Sag);
}

}  // namespace

std::string TrackNumberText(int track) {
  return std::to_string(track);
}

double ContactPixelX(const THeadspanOutline& outline, const THeadspanPlacement& placement, int k) {
  const double x = PositionPixelX(outline, placement, k);
  if (!outline.StaggerGiven) {
    return x;
  }
  return x + static_cast<double>(outline.Staggers[k - 1]) * placement.PixelsPerMetre;
}

THeadspanLabelPlan PlanLabels(TCanvas& canvas, const THeadspanOutline& outline,
                              const THeadspanLabels& labels, const THeadspanPlacement& placement,
                              TTextRoom& room) {
  THeadspanLabelPlan plan;
  const int n = outline.SegmentCount;
  CoverStructure(room, outline, placement);
  PlanFixedLabels(canvas, outline, labels, placement, room, plan);

  std::vector<double> x;
  for (int k = 0; k <= n; ++k) {
    x.push_back(PositionPixelX(outline, placement, k));
  }

  std::vector<double> gapRooms;
  for (int k = 1; k <= n; ++k) {
    gapRooms.push_back(std::fabs(x[k] - x[k - 1]));
  }
  const std::size_t gapRows = placement.GapLabelRows == 2 ? 2 : 1;
  plan.Gaps.resize(gapRooms.size());
  for (const int gap : WidestFirst(gapRooms)) {
    // In two rows a gap's own row alternates along the chain.
    const int own = gapRows == 2 ? gap % 2 : 0;
    const std::array<double, 2> tops{placement.GapLabelTop + own * placement.TextHeight,
                                     placement.GapLabelTop + (1 - own) * placement.TextHeight};
    plan.Gaps[gap] = FirstFree(canvas, room, (x[gap] + x[gap + 1]) / 2,
                               std::span(tops).first(gapRows), labels.Gaps[gap]);
  }

  std::vector<double> trackRooms;
  for (int k = 1; k < n; ++k) {
    trackRooms.push_back(std::min(std::fabs(x[k] - x[k - 1]), std::fabs(x[k + 1] - x[k])));
  }
  plan.TrackNumbers.resize(trackRooms.size());
  for (const int track : WidestFirst(trackRooms)) {
    const std::string number = TrackNumberText(track + 1);
    const double height = canvas.TextExtent(number).Height;
    const double lowest = placement.RailY - TrackNumberLift - height;
    const std::array<double, 2> tops{lowest, lowest - height};
    plan.TrackNumbers[track] = FirstFree(canvas, room, x[track + 1], tops, number);
  }

  if (outline.StaggerGiven) {
    const double below = LevelPixelY(placement, outline.ContactWireHeight) + ContactWireHalfPen + 2;
    const std::array<double, 2> tops{below, below + placement.TextHeight};
    plan.Staggers.resize(trackRooms.size());
    for (const int track : WidestFirst(trackRooms)) {
      plan.Staggers[track] = FirstFree(canvas, room, ContactPixelX(outline, placement, track + 1),
                                       tops, StaggerText(outline.Staggers[track]));
    }
  }
  return plan;
}

}  // namespace drahtolin
