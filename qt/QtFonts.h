#pragma once

#include <QFont>

#include "paint/Canvas.h"

namespace drahtolin::qt {

// Registers Wine's bitmap look-alike of "MS Sans Serif" with Qt, when it is installed.
void RegisterBitmapSansSerif();

// The Qt font that stands in for a font of the control layer on this process's screens:
// "MS Sans Serif" 8 pt (character height 11 px) is the bitmap look-alike, or on a screen with
// more than one device pixel per pixel, where a bitmap cannot be scaled, a scalable sans
// narrowed towards its widths; 12 pt (16 px) and every other size are scalable. Any other
// face is asked for by name, at its size in pixels at 96 dpi.
QFont QtFont(const TFont& font);

// Whether QtFont is the very font the form was designed in, with its widths: the bitmap
// look-alike of "MS Sans Serif" 8 pt on a screen that does not scale.
bool ShowsDesignFont(const TFont& font);

}  // namespace drahtolin::qt
