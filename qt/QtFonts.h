#pragma once

#include <QFont>
#include <optional>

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

// The font whose widths the designed captions were laid out in, where this screen cannot
// show it: the bitmap look-alike on a screen that scales. Empty where QtFont is that font
// itself, or where there is none.
std::optional<QFont> UnscaledDesignFont(const TFont& font);

}  // namespace drahtolin::qt
