#pragma once

#include <string>

#include "generator/HeadspanTypes.h"
#include "run/DrawingOfRun.h"
#include "text/TextOutput.h"

namespace drahtolin {

// Writes the drawing of a run to svgPath; answers 0, or reports a file error on err and
// answers 3.
int WriteDrawingOfRun(const THeadspanInput& texts, const std::string& objectName,
                      const std::string& svgPath, TTextOutput& err);

}  // namespace drahtolin
