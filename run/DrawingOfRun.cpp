/*
 * Builds the captioned drawing of a run and words the drawing's errors.
 */
#include "run/DrawingOfRun.h"

namespace drahtolin {

THeadspanDrawing DrawingOfRun(const THeadspanInput& texts, const std::string& objectName) {
  THeadspanDrawing drawing = DrawingOfInput(texts);
  if (drawing.HasOutline) {
    // Tracks are one fewer than segments: a SegmentCount of 4 gives TrackCountText(3).
    drawing.Caption = "Quertragwerk \u201E" + objectName +
                      "\u201C: " + TrackCountText(drawing.Outline.SegmentCount - 1);
  }
  return drawing;
}

std::string DrawingErrorText(const std::string& drawingName, const std::string& errorText) {
  return "Zeichnung \"" + drawingName + "\": " + errorText;
}

}  // namespace drahtolin
