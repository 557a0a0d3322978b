#pragma once

#include <string>

#include "drawing/HeadspanDrawing.h"
#include "generator/HeadspanTypes.h"

namespace drahtolin {

// The drawing of a run that has written its object file, from the run's texts as they were
// given; its caption names the object file as the caller named it.
THeadspanDrawing DrawingOfRun(const THeadspanInput& texts, const std::string& objectName);

// A file error of the drawing as it is reported: "Zeichnung "NAME": " and the error box's
// text, so that it is not taken for the object file's.
std::string DrawingErrorText(const std::string& drawingName, const std::string& errorText);

}  // namespace drahtolin
