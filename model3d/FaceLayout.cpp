#include "model3d/FaceLayout.h"

#include "model3d/Float32.h"

namespace drahtolin {

bool RunsClockwise(const THeadspanModel& model, const TModelFace& face) {
  // Twice the signed area (shoelace). Products of two floats are exact in double, and the
  // four sums keep the sign for every face that is not of an area near zero.
  double twiceArea = 0;
  for (int corner = 0; corner < 4; ++corner) {
    const TModelPoint& a = model.Points.at(static_cast<std::size_t>(face.Corners[corner]));
    const TModelPoint& b =
        model.Points.at(static_cast<std::size_t>(face.Corners[(corner + 1) % 4]));
    const auto ax = static_cast<double>(NearestFloat32(a.X));
    const auto ay = static_cast<double>(NearestFloat32(a.Y));
    const auto bx = static_cast<double>(NearestFloat32(b.X));
    const auto by = static_cast<double>(NearestFloat32(b.Y));
    twiceArea += ax * by - bx * ay;
  }
  return twiceArea < 0;
}

}  // namespace drahtolin
