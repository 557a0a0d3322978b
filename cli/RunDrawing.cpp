/*
 * Builds a run's drawing and writes it to the given path, turning an EInOutError into a line on
 * err and a status; other exceptions pass on to the caller.
 */
#include "cli/RunDrawing.h"

#include "cli/RunCli.h"
#include "drawing/HeadspanSvg.h"
#include "objectfile/InOutError.h"
#include "text/ErrorBoxText.h"

namespace drahtolin {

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
