#pragma once

#include <string>

#include "drawing/HeadspanDrawing.h"

namespace drahtolin {

// The drawing said in words, for a screen reader: what the picture shows, from the same
// outline and dimension texts, or the message it shows instead. "3 Gleise, Spannweite
// 18,00 m, Abstände 4,50 m, 4,50 m, 4,50 m, 4,50 m, Fahrdrahthöhe 5,35 m, Höhe oberes
// Richtseil 7,75 m, Durchhang 4,20 m". Every gap is named, also where the picture has no
// room for its label.
std::string DescribeDrawing(const THeadspanDrawing& drawing);

}  // namespace drahtolin
