#pragma once

#include <string>

#include "model3d/HeadspanModel.h"

namespace drahtolin {

// The Wavefront OBJ file of a headspan: a header comment, the material library's name, the
// object file's points as vertices with its own 15-digit texts, one group per kind of strip,
// and each face twice, as the object file has it and reversed, since OBJ has no two-sided
// material. Every line ends with LF.
std::string ObjDocument(const THeadspanModel& model, const std::string& materialFileName);

// The material library beside it: the one material "Draht" with the texture beside it.
std::string MtlDocument(const std::string& textureFileName);

}  // namespace drahtolin
