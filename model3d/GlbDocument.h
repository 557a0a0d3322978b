#pragma once

#include <string>

#include "generator/HeadspanOutline.h"
#include "model3d/HeadspanModel.h"

namespace drahtolin {

// The glTF 2.0 binary file of a headspan: one scene with one node and mesh per kind of strip
// that the headspan has, four vertices and two triangles per face, positions in metres with
// y up and z = 0 as the float32 nearest to each point, the normal +z, one double-sided
// material with the embedded wire texture, and the run's texts in the asset's extras.
// Raises EOverflow for a coordinate beyond float32's range.
std::string GlbDocument(const THeadspanModel& model);

// Whether GlbDocument can make the document of the headspan that this outline shows, without
// making it: only a position beyond float32 fails, and the outline's points are the model's.
bool GlbCanBeMade(const THeadspanOutline& outline);

}  // namespace drahtolin
