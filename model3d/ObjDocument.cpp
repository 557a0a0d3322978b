#include "model3d/ObjDocument.h"

#include <cstdio>
#include <string_view>

#include "model3d/FaceLayout.h"
#include "objectfile/RealText.h"

namespace drahtolin {

namespace {

// The object file's text of a coordinate, without the space that stands for a plus sign.
void AppendCoordinate(std::string& obj, Extended value) {
  const TRealText real = FormatReal(value);
  std::string_view text = real.View();
  if (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  obj += text;
}

void AppendFace(std::string& obj, const TModelFace& face, const int (&order)[4], int normal) {
  obj += 'f';
  for (const int corner : order) {
    // v/vt/vn, counted from 1: each corner keeps its own texture place whichever way it runs.
    obj += ' ' + std::to_string(face.Corners[static_cast<std::size_t>(corner)] + 1) + '/' +
           std::to_string(corner + 1) + '/' + std::to_string(normal);
  }
  obj += '\n';
}

}  // namespace

std::string ObjDocument(const THeadspanModel& model, const std::string& materialFileName) {
  std::string obj = "# Drahtolin " DRAHTOLIN_VERSION "\n# units: metres, y up\n";
  obj += "mtllib " + materialFileName + "\n";
  for (const TModelPoint& point : model.Points) {
    obj += "v ";
    AppendCoordinate(obj, point.X);
    obj += ' ';
    AppendCoordinate(obj, point.Y);
    obj += " 0\n";
  }
  for (const auto& place : CornerTexturePlaces) {
    // OBJ counts the second texture coordinate from the bottom edge.
    char line[64];
    std::snprintf(line, sizeof line, "vt %g %g\n", static_cast<double>(place[0]),
                  static_cast<double>(1.0f - place[1]));
    obj += line;
  }
  obj += "vn 0 0 1\nvn 0 0 -1\n";
  bool firstFace = true;
  TStripKind kind = TStripKind::SpanWire;
  for (const TModelFace& face : model.Faces) {
    if (firstFace || face.Kind != kind) {
      kind = face.Kind;
      obj += "g ";
      obj += StripKindName(kind);
      obj += '\n';
      if (firstFace) {
        obj += "usemtl Draht\n";
      }
      firstFace = false;
    }
    static constexpr int Forward[4] = {0, 1, 2, 3};
    static constexpr int Backward[4] = {3, 2, 1, 0};
    // vn 1 is +z: the side from which the corners run counter-clockwise.
    const bool clockwise = RunsClockwise(model, face);
    AppendFace(obj, face, Forward, clockwise ? 2 : 1);
    AppendFace(obj, face, Backward, clockwise ? 1 : 2);
  }
  return obj;
}

std::string MtlDocument(const std::string& textureFileName) {
  return "# Drahtolin " DRAHTOLIN_VERSION
         "\nnewmtl Draht\nKa 0 0 0\nKd 1 1 1\nKs 0 0 0\n"
         "d 1\nillum 1\nmap_Kd " +
         textureFileName + "\n";
}

}  // namespace drahtolin
