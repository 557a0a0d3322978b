#pragma once

#include <span>
#include <vector>

#include "paint/Canvas.h"

namespace drahtolin {

// The rectangle a text covers on a canvas, from its top left corner and its extent.
struct TTextBox {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
};

TTextBox TextBoxAt(TCanvasPoint topLeft, TTextSize size);

// Where texts may still go on a drawing: the boxes of the texts placed so far, kept a few
// pixels clear of side by side, and the outlines of what no text may cover, kept clear of all
// round.
class TTextRoom {
 public:
  explicit TTextRoom(double clearance) : clearance_(clearance) {}

  // Taken whether free or not: for the texts that are always shown.
  void Take(const TTextBox& box) { boxes_.push_back(box); }
  // A filled polygon in canvas pixels; any simple polygon, convex or not.
  void Cover(std::span<const TCanvasPoint> outline);
  bool IsFree(const TTextBox& box) const;

 private:
  double clearance_;
  std::vector<TTextBox> boxes_;
  std::vector<std::vector<TCanvasPoint>> outlines_;
};

}  // namespace drahtolin
