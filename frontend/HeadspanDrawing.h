#pragma once

#include <string>

#include "frontend/Canvas.h"
#include "generator/HeadspanOutline.h"

namespace drahtolin {

// What a drawing of the texts shows: the headspan a run would write, or, where a run would
// stop, that run's message.
struct THeadspanDrawing {
  bool HasOutline = false;
  THeadspanOutline Outline;
  std::string Caption;
};

// Computes the drawing from a copy of the texts; no field is ever changed.
THeadspanDrawing DrawingOfInput(const THeadspanInput& input);

// Draws it to scale into a width × height area at the canvas's origin: masts, rail level with
// the track positions, span wire, droppers and both cross wires as the file's faces, and the
// caption above them.
void DrawHeadspan(TCanvas& canvas, const THeadspanDrawing& drawing, double width, double height);

}  // namespace drahtolin
