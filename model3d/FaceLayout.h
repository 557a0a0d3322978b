#pragma once

#include <array>

#include "model3d/HeadspanModel.h"

namespace drahtolin {

// Where each corner of a face lies on the texture, 0 to 1 along and across the strip, as the
// object file's corner pairs (1,3), (1,43), (200,43), (200,3) run over 1..200 and 3..43: the
// first coordinate along the strip, the second across it, from the texture's top edge as in
// the object file and in glTF (OBJ counts the second from the bottom edge).
constexpr std::array<std::array<float, 2>, 4> CornerTexturePlaces = {
    {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}}};

// The two triangles of a face as corner places 0..3, running counter-clockwise seen from +z
// when the face's corners do, and each a face's corners run one way or the other.
constexpr std::array<int, 6> TriangleCorners = {0, 1, 2, 0, 2, 3};

// Whether the face's corners, as their float32 positions lie, run clockwise seen from +z
// (towards the viewer in glTF and in the simulator's front view). A face of no area runs
// counter-clockwise.
bool RunsClockwise(const THeadspanModel& model, const TModelFace& face);

}  // namespace drahtolin
