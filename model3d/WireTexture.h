#pragma once

#include <string_view>

namespace drahtolin {

// The PNG of the wire texture (model3d/texture/Draht.png, rendered from Draht.svg), embedded
// at build time; every glTF and OBJ file carries it.
std::string_view WireTexturePng();

}  // namespace drahtolin
