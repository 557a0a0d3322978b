/*
 * Renders a headspan drawing through the canvas-independent DrawHeadspan into SVG lines, then
 * writes them one by one to a text file.
 */
#include "drawing/HeadspanSvg.h"

#include "drawing/SvgCanvas.h"
#include "objectfile/InOutError.h"
#include "objectfile/TextFileWriter.h"

namespace drahtolin {

std::vector<std::string> HeadspanSvgLines(const THeadspanDrawing& drawing) {
  TSvgCanvas canvas(HeadspanSvgWidth, HeadspanSvgHeight);
  DrawHeadspan(canvas, drawing, HeadspanSvgWidth, HeadspanSvgHeight);
  return canvas.DocumentLines();
}

void WriteHeadspanSvg(const std::string& fileName, const THeadspanDrawing& drawing,
                      TFileApi& fileApi) {
  // Drawn before Open, so an exception while drawing never reaches the file.
  const std::vector<std::string> lines = HeadspanSvgLines(drawing);
  TTextFileWriter output(fileApi);
  output.Open(fileName);
  try {
    for (const std::string& line : lines) {
      output.WriteText(line);
      output.EndLine();
    }
  } catch (const EInOutError&) {
    // The failed write is the cause; a Close failing after it says less.
    try {
      output.Close();
    } catch (const EInOutError&) {
    }
    throw;
  }
  // Outside the try, so that a Close failing after complete writes is reported to the caller.
  output.Close();
}

}  // namespace drahtolin
