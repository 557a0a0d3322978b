#pragma once

#include <string>

#include "frontend/HeadspanDrawing.h"
#include "frontend/TextOutput.h"
#include "generator/HeadspanTypes.h"

namespace drahtolin {

// The drawing of a run that has written its object file, from the run's texts as they were
// given; its caption names the object file as the caller named it.
THeadspanDrawing DrawingOfRun(const THeadspanInput& texts, const std::string& objectName);

// A file error of the drawing as the command line reports it: "Zeichnung "NAME": " and the
// error box's text, so that it is not taken for the object file's.
std::string DrawingErrorText(const std::string& drawingName, const std::string& errorText);

// Writes the drawing of a run to svgPath; answers 0, or reports a file error on err and
// answers 3.
int WriteDrawingOfRun(const THeadspanInput& texts, const std::string& objectName,
                      const std::string& svgPath, TTextOutput& err);

}  // namespace drahtolin
