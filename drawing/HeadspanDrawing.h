#pragma once

#include <string>
#include <vector>

#include "generator/HeadspanOutline.h"
#include "paint/Canvas.h"

namespace drahtolin {

// What a drawing of the texts shows: the headspan a run would write, or, where a run would
// stop, that run's message in the caption.
struct THeadspanDrawing {
  bool HasOutline = false;
  THeadspanOutline Outline;
  std::string Caption;
  // Without an outline, the run's message that the caption shows.
  std::string Message;
  // Where the headspan leaves the railways' rules (HeadspanHints).
  std::vector<std::string> Hints;
};

// Computes the drawing from a copy of the texts; no field is ever changed. The caption reads
// "Vorschau: 2 Gleise", or "Vorschau: " and the message.
THeadspanDrawing DrawingOfInput(const THeadspanInput& input);

// Draws it into a width × height area at the canvas's origin: the caption; to scale, the
// masts, rail level with the track numbers, span wire, droppers and both cross wires as the
// file's faces; and the dimensions, labelled in metres: each gap and the span under the rail,
// the contact-wire height and the upper cross wire's height left of the left mast, the sag
// right of the right mast; with stagger, each track's registration arm, its contact point
// beside the track and the stagger under it; the hints in the caption's row, right-aligned in
// a colour of their own. Without an outline only the caption, as a message that stands out.
void DrawHeadspan(TCanvas& canvas, const THeadspanDrawing& drawing, double width, double height);

// "kein Gleis", "1 Gleis", "2 Gleise".
std::string TrackCountText(int tracks);

}  // namespace drahtolin
