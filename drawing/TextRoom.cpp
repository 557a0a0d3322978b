#include "drawing/TextRoom.h"

#include <algorithm>
#include <cstddef>

namespace drahtolin {

namespace {

TTextBox Grown(const TTextBox& box, double across, double up) {
  return {box.Left - across, box.Top - up, box.Right + across, box.Bottom + up};
}

bool Overlap(const TTextBox& a, const TTextBox& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Whether any part of the segment lies inside the box: the segment clipped to each of the
// box's four sides in turn (Liang and Barsky) keeps a piece.
bool SegmentMeetsBox(TCanvasPoint from, TCanvasPoint to, const TTextBox& box) {
  double enter = 0;
  double leave = 1;
  const double dx = to.X - from.X;
  const double dy = to.Y - from.Y;
  const auto clip = [&](double towards, double room) {
    if (towards == 0) {
      return room >= 0;
    }
    const double t = room / towards;
    if (towards < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    return enter <= leave;
  };
  return clip(-dx, from.X - box.Left) && clip(dx, box.Right - from.X) &&
         clip(-dy, from.Y - box.Top) && clip(dy, box.Bottom - from.Y);
}

// Even-odd rule: a ray to the right crosses the outline an odd number of times.
bool Inside(TCanvasPoint point, const std::vector<TCanvasPoint>& outline) {
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const TCanvasPoint& a = outline[i];
    const TCanvasPoint& b = outline[j];
    if ((a.Y > point.Y) != (b.Y > point.Y) &&
        point.X < a.X + (point.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y)) {
      inside = !inside;
    }
  }
  return inside;
}

// An edge inside the box, or else the box wholly inside the outline.
bool OutlineMeetsBox(const std::vector<TCanvasPoint>& outline, const TTextBox& box) {
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    if (SegmentMeetsBox(outline[j], outline[i], box)) {
      return true;
    }
  }
  return Inside({box.Left, box.Top}, outline);
}

}  // namespace

TTextBox TextBoxAt(TCanvasPoint topLeft, TTextSize size) {
  return {topLeft.X, topLeft.Y, topLeft.X + size.Width, topLeft.Y + size.Height};
}

void TTextRoom::Cover(std::span<const TCanvasPoint> outline) {
  if (!outline.empty()) {
    outlines_.emplace_back(outline.begin(), outline.end());
  }
}

// A text's cell holds the room above and below its letters already, so rows of texts may
// touch; side by side they keep the clearance.
bool TTextRoom::IsFree(const TTextBox& box) const {
  const TTextBox beside = Grown(box, clearance_, 0);
  const TTextBox around = Grown(box, clearance_, clearance_);
  return std::none_of(boxes_.begin(), boxes_.end(),
                      [&](const TTextBox& taken) { return Overlap(beside, taken); }) &&
         std::none_of(outlines_.begin(), outlines_.end(),
                      [&](const auto& outline) { return OutlineMeetsBox(outline, around); });
}

}  // namespace drahtolin
