#pragma once

#include <string>
#include <vector>

#include "drawing/HeadspanDrawing.h"
#include "objectfile/FileApi.h"

namespace drahtolin {

// The size of the drawing in an SVG file, in pixels.
constexpr double HeadspanSvgWidth = 960;
constexpr double HeadspanSvgHeight = 480;

// The drawing as an SVG document, line by line: DrawHeadspan on an SVG canvas.
std::vector<std::string> HeadspanSvgLines(const THeadspanDrawing& drawing);

// Writes that document to the file (UTF-8, lines ending in CR LF) through the object file's
// writer, so that it is created, replaced and refused as an object file is. Raises EInOutError;
// a file already created is closed first and keeps what reached it.
void WriteHeadspanSvg(const std::string& fileName, const THeadspanDrawing& drawing,
                      TFileApi& fileApi = SystemFileApi());

}  // namespace drahtolin
