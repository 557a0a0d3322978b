#include "cli/RunDrawing.h"

#include "cli/RunCli.h"
#include "frontend/ErrorBoxText.h"
#include "frontend/HeadspanSvg.h"
#include "objectfile/InOutError.h"

namespace drahtolin {

THeadspanDrawing DrawingOfRun(const THeadspanInput& texts, const std::string& objectName) {
  THeadspanDrawing drawing = DrawingOfInput(texts);
  if (drawing.HasOutline) {
    drawing.Caption = "Quertragwerk \u201E" + objectName +
                      "\u201C: " + TrackCountText(drawing.Outline.SegmentCount - 1);
  }
  return drawing;
}

std::string DrawingErrorText(const std::string& drawingName, const std::string& errorText) {
  return "Zeichnung \"" + drawingName + "\": " + errorText;
}

int WriteDrawingOfRun(const THeadspanInput& texts, const std::string& objectName,
                      const std::string& svgPath, TTextOutput& err) {
  try {
    WriteHeadspanSvg(svgPath, DrawingOfRun(texts, objectName));
  } catch (const EInOutError& error) {
    err.Write(DrawingErrorText(svgPath, ErrorBoxText(error.Message())) + '\n');
    return cliexit::FileError;
  }
  return cliexit::Written;
}

}  // namespace drahtolin
