/*
 * Builds a binary glTF file in memory from a headspan model. Faces are grouped by kind into
 * meshes, their vertex data and the texture image are packed into one binary chunk, and a
 * handwritten JSON text describes that chunk. The binary comes first because the JSON quotes its
 * offsets and lengths, and the file header comes last because it needs the padded size of both.
 * The order of the meshes ties everything together: nodes, accessors and byte offsets are all
 * derived from it. A separate check tells beforehand whether an outline's coordinates fit the
 * float type used here.
 */
#include "model3d/GlbDocument.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "arith/CheckedArithmetic.h"
#include "model3d/FaceLayout.h"
#include "model3d/Float32.h"
#include "model3d/JsonText.h"
#include "model3d/WireTexture.h"

namespace drahtolin {

namespace {

// glTF's numbers for component types, buffer targets and the sampler.
constexpr int ComponentFloat = 5126;
constexpr int ComponentUnsignedShort = 5123;
constexpr int TargetArrayBuffer = 34962;
constexpr int TargetElementArrayBuffer = 34963;
constexpr int FilterLinear = 9729;
constexpr int FilterLinearMipmapLinear = 9987;
constexpr int WrapClampToEdge = 33071;

// Written low byte first, so this number lands in the file as the bytes 67 6C 54 46.
constexpr std::uint32_t GlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t GlbVersion = 2;
constexpr std::uint32_t ChunkJson = 0x4E4F534A;    // "JSON"
constexpr std::uint32_t ChunkBinary = 0x004E4942;  // "BIN\0"

// The vertices and triangles of one kind of strip, four vertices per face.
struct TStripMesh {
  TStripKind Kind;
  std::vector<float> Positions;      // x, y, z
  std::vector<float> TexturePlaces;  // along, across
  // Counted from 0 within this mesh, because its accessors start at its own first vertex.
  std::vector<std::uint16_t> Indices;
  // The bounds of Positions, taken from the rounded floats; glTF requires them on a position
  // accessor.
  std::array<float, 3> Min{};
  std::array<float, 3> Max{};
  std::size_t VertexCount() const { return Positions.size() / 3; }
};

// Only neighbouring faces of one kind share a mesh: kinds A, A, B, A give three meshes, two of
// them of kind A. Faces share no vertices, since each corner carries its own texture place. A
// model without faces gives an empty list.
std::vector<TStripMesh> StripMeshes(const THeadspanModel& model) {
  std::vector<TStripMesh> meshes;
  for (const TModelFace& face : model.Faces) {
    if (meshes.empty() || meshes.back().Kind != face.Kind) {
      meshes.push_back(TStripMesh{face.Kind, {}, {}, {}, {}, {}});
    }
    TStripMesh& mesh = meshes.back();
    // A strip has at most 4 * 43 vertices; more than 16 bits would be a generator of
    // another size, which the index type must not truncate silently.
    if (mesh.VertexCount() + 4 > std::numeric_limits<std::uint16_t>::max()) {
      // The last face that fits brings a mesh to 65532 vertices, so the highest index is 65531.
      // That also keeps out 65535, which glTF does not allow as a 16-bit index.
      throw EOverflow();
    }
    const auto first = static_cast<std::uint16_t>(mesh.VertexCount());
    for (int corner = 0; corner < 4; ++corner) {
      const TModelPoint& point = model.Points.at(static_cast<std::size_t>(face.Corners[corner]));
      // The same rounding as in RunsClockwise, so the winding is judged on the very positions
      // written here. A coordinate beyond float32 raises EOverflow.
      const std::array<float, 3> position = {NearestFloat32(point.X), NearestFloat32(point.Y),
                                             0.0f};
      for (int axis = 0; axis < 3; ++axis) {
        // The size is 0, 1 and 2 while the first vertex goes in, so each axis takes its starting
        // bounds from that vertex. Starting from the zeros in Min and Max would stretch the box to
        // the origin.
        const bool firstVertex = mesh.Positions.size() < 3;
        mesh.Min[axis] = firstVertex ? position[axis] : std::min(mesh.Min[axis], position[axis]);
        mesh.Max[axis] = firstVertex ? position[axis] : std::max(mesh.Max[axis], position[axis]);
        mesh.Positions.push_back(position[axis]);
      }
      mesh.TexturePlaces.push_back(CornerTexturePlaces[corner][0]);
      mesh.TexturePlaces.push_back(CornerTexturePlaces[corner][1]);
    }
    // Every triangle runs counter-clockwise seen from +z, the side its normal names; the back
    // is the double-sided material's.
    const bool reverse = RunsClockwise(model, face);
    // Reading the table backwards turns 0,1,2,0,2,3 into 3,2,0,2,1,0, which flips both triangles
    // and leaves the vertices and their texture places alone. With first = 8 the reversed face
    // gives 11,10,8,10,9,8.
    for (int i = 0; i < 6; ++i) {
      const int corner = TriangleCorners[static_cast<std::size_t>(reverse ? 5 - i : i)];
      mesh.Indices.push_back(static_cast<std::uint16_t>(first + corner));
    }
  }
  return meshes;
}

// glTF's binary chunk is little-endian, as every platform we build for is.
static_assert(std::endian::native == std::endian::little);

// Copies the elements' memory as it lies, so T must be a plain number type, and the byte order is
// the machine's own.
template <typename T>
void AppendBytes(std::string& binary, const std::vector<T>& values) {
  const std::size_t start = binary.size();
  binary.resize(start + values.size() * sizeof(T));
  std::memcpy(binary.data() + start, values.data(), values.size() * sizeof(T));
}

void AppendLittleEndian32(std::string& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    bytes += static_cast<char>((value >> shift) & 0xFF);
  }
}

// Adds 0 to 3 bytes, for example 10 becomes 12. GLB wants chunks to end on a multiple of four,
// with spaces after JSON and zeros after binary data.
void PadTo4(std::string& bytes, char fill) {
  while (bytes.size() % 4 != 0) {
    bytes += fill;
  }
}

void AppendFloatArray(std::string& json, const std::array<float, 3>& values) {
  json += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) {
      json += ',';
    }
    AppendJsonFloat(json, values[i]);
  }
  json += ']';
}

// Writes one member with no comma on either side; the caller places it inside the asset object.
// The inputs stay texts, so the decimal separator is recorded with them for whoever reads the
// numbers back.
void AppendExtras(std::string& json, const THeadspanModel& model) {
  const THeadspanInput& texts = model.Texts;
  json += R"("extras":{"Durchhang oberes Seil":)";
  AppendJsonString(json, texts.SagText);
  json += R"(,"Fahrdrahthöhe":)";
  AppendJsonString(json, texts.ContactWireHeightText);
  json += R"(,"Abstand der parallelen Tragseile":)";
  AppendJsonString(json, texts.WireDistanceText);
  json += R"(,"Abstände":[)";
  const int segments = SegmentCount(texts);
  for (int gap = 0; gap < segments; ++gap) {
    if (gap > 0) {
      json += ',';
    }
    AppendJsonString(json, texts.GapTexts[static_cast<std::size_t>(gap)]);
  }
  json += ']';
  if (texts.StaggerGiven) {
    // One per track in use, as the run read them ("" is 0).
    json += R"(,"Seitenverschiebungen":[)";
    // One entry fewer than the gaps: 5 segments have 5 gaps and 4 tracks between them.
    for (int track = 0; track + 1 < segments; ++track) {
      if (track > 0) {
        json += ',';
      }
      AppendJsonString(json, texts.StaggerTexts[static_cast<std::size_t>(track)]);
    }
    json += ']';
  }
  json += R"(,"Dezimaltrennzeichen":)";
  AppendJsonString(json, std::string(1, model.DecimalSeparator));
  json += '}';
}

// The views of the binary chunk, in this order: positions, texture places, indices, normals
// (one per vertex, all +z) and the image.
struct TBufferLayout {
  // Offsets count from the start of the chunk's data. The JSON names the views by their rank, 0 to
  // 4, so the bufferViews list must keep this order.
  std::size_t PositionsOffset = 0, PositionsLength = 0;
  std::size_t PlacesOffset = 0, PlacesLength = 0;
  std::size_t IndicesOffset = 0, IndicesLength = 0;
  std::size_t NormalsOffset = 0, NormalsLength = 0;
  std::size_t ImageOffset = 0, ImageLength = 0;
};

std::string Document(const THeadspanModel& model) {
  const std::vector<TStripMesh> meshes = StripMeshes(model);

  std::string binary;
  TBufferLayout layout;
  std::size_t vertexCount = 0;
  // A model of one face gives 48 bytes of positions, 32 of texture places, 12 of indices and 48 of
  // normals, so the views start at 0, 48, 80 and 92 and the image at 140.
  layout.PositionsOffset = binary.size();
  for (const TStripMesh& mesh : meshes) {
    AppendBytes(binary, mesh.Positions);
    vertexCount += mesh.VertexCount();
  }
  layout.PositionsLength = binary.size() - layout.PositionsOffset;
  layout.PlacesOffset = binary.size();
  for (const TStripMesh& mesh : meshes) {
    AppendBytes(binary, mesh.TexturePlaces);
  }
  layout.PlacesLength = binary.size() - layout.PlacesOffset;
  layout.IndicesOffset = binary.size();
  for (const TStripMesh& mesh : meshes) {
    AppendBytes(binary, mesh.Indices);  // 12 bytes per face: the next view stays aligned
  }
  layout.IndicesLength = binary.size() - layout.IndicesOffset;
  layout.NormalsOffset = binary.size();
  std::vector<float> normals;
  for (std::size_t vertex = 0; vertex < vertexCount; ++vertex) {
    normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
  }
  AppendBytes(binary, normals);
  layout.NormalsLength = binary.size() - layout.NormalsOffset;
  layout.ImageOffset = binary.size();
  binary += WireTexturePng();
  layout.ImageLength = binary.size() - layout.ImageOffset;
  // Padded after ImageLength is taken: the image view covers just the PNG, while the buffer's
  // byteLength includes the padding.
  PadTo4(binary, '\0');

  const auto number = [](std::size_t value) { return std::to_string(value); };
  // DRAHTOLIN_VERSION must be a string literal, as it is joined to its neighbours at compile time.
  // The asset object stays open until the extras are in.
  std::string json = R"({"asset":{"version":"2.0","generator":"Drahtolin )" DRAHTOLIN_VERSION "\",";
  AppendExtras(json, model);
  json += R"(},"scene":0,"scenes":[{"nodes":[)";
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    json += (i > 0 ? "," : "") + number(i);
  }
  json += R"(]}],"nodes":[)";
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    json += i > 0 ? "," : "";
    json += R"({"name":)";
    AppendJsonString(json, StripKindName(meshes[i].Kind));
    json += R"(,"mesh":)" + number(i) + "}";
  }
  json += R"(],"meshes":[)";
  // Accessors, four per mesh: position, normal, texture place, indices.
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    json += i > 0 ? "," : "";
    json += R"({"name":)";
    AppendJsonString(json, StripKindName(meshes[i].Kind));
    // Mesh 2 uses accessors 8 to 11. The accessor loop below must write its four in this same
    // order.
    json += R"(,"primitives":[{"attributes":{"POSITION":)" + number(4 * i) + R"(,"NORMAL":)" +
            number(4 * i + 1) + R"(,"TEXCOORD_0":)" + number(4 * i + 2) + R"(},"indices":)" +
            number(4 * i + 3) + R"(,"material":0}]})";
  }
  // Double-sided: the object file's faces run both ways, and the simulator shows both sides.
  json +=
      R"(],"materials":[{"name":"Draht","doubleSided":true,"pbrMetallicRoughness":{"baseColorTexture":{"index":0},"metallicFactor":0,)"
      R"("roughnessFactor":0.75}}],"textures":[{"sampler":0,"source":0}],)"
      R"("samplers":[{"magFilter":)" +
      number(FilterLinear) + R"(,"minFilter":)" + number(FilterLinearMipmapLinear) +
      R"(,"wrapS":)" + number(WrapClampToEdge) + R"(,"wrapT":)" + number(WrapClampToEdge) +
      R"(}],"images":[{"name":"Draht","bufferView":4,"mimeType":"image/png"}],"accessors":[)";
  // Running totals of the meshes already described. After a first mesh of two faces (8 vertices,
  // 12 indices) the second starts at byte 96 in positions and normals, 64 in texture places and 24
  // in indices.
  std::size_t vertexBefore = 0;
  std::size_t indexBefore = 0;
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    const TStripMesh& mesh = meshes[i];
    const std::size_t vertices = mesh.VertexCount();
    json += i > 0 ? "," : "";
    json += R"({"bufferView":0,"byteOffset":)" + number(vertexBefore * 12) +
            R"(,"componentType":)" + number(ComponentFloat) + R"(,"count":)" + number(vertices) +
            R"(,"type":"VEC3","min":)";
    AppendFloatArray(json, mesh.Min);
    json += R"(,"max":)";
    AppendFloatArray(json, mesh.Max);
    json += R"(},{"bufferView":3,"byteOffset":)" + number(vertexBefore * 12) +
            R"(,"componentType":)" + number(ComponentFloat) + R"(,"count":)" + number(vertices) +
            R"(,"type":"VEC3"},{"bufferView":1,"byteOffset":)" + number(vertexBefore * 8) +
            R"(,"componentType":)" + number(ComponentFloat) + R"(,"count":)" + number(vertices) +
            R"(,"type":"VEC2"},{"bufferView":2,"byteOffset":)" + number(indexBefore * 2) +
            R"(,"componentType":)" + number(ComponentUnsignedShort) + R"(,"count":)" +
            number(mesh.Indices.size()) + R"(,"type":"SCALAR"})";
    vertexBefore += vertices;
    indexBefore += mesh.Indices.size();
  }
  // Several accessors share each vertex view, which glTF allows only with a stride.
  const auto view = [&number](std::size_t offset, std::size_t length, std::size_t stride,
                              int target) {
    std::string text =
        R"({"buffer":0,"byteOffset":)" + number(offset) + R"(,"byteLength":)" + number(length);
    // Zero means the member is left out: indices must be tightly packed, and the image is not
    // vertex data.
    if (stride != 0) {
      text += R"(,"byteStride":)" + number(stride);
    }
    if (target != 0) {
      text += R"(,"target":)" + number(static_cast<std::size_t>(target));
    }
    return text + "}";
  };
  json += R"(],"bufferViews":[)" +
          view(layout.PositionsOffset, layout.PositionsLength, 12, TargetArrayBuffer) + "," +
          view(layout.PlacesOffset, layout.PlacesLength, 8, TargetArrayBuffer) + "," +
          view(layout.IndicesOffset, layout.IndicesLength, 0, TargetElementArrayBuffer) + "," +
          view(layout.NormalsOffset, layout.NormalsLength, 12, TargetArrayBuffer) + "," +
          view(layout.ImageOffset, layout.ImageLength, 0, 0) + R"(],"buffers":[{"byteLength":)" +
          number(binary.size()) + "}]}";
  // Must come before the sizes are taken below, since the chunk length counts the padding.
  PadTo4(json, ' ');

  std::string glb;
  // The 12-byte file header plus an 8-byte header before each chunk: 1000 bytes of JSON and 500 of
  // binary make 1528.
  const std::size_t total = 12 + 8 + json.size() + 8 + binary.size();
  AppendLittleEndian32(glb, GlbMagic);
  AppendLittleEndian32(glb, GlbVersion);
  AppendLittleEndian32(glb, static_cast<std::uint32_t>(total));
  AppendLittleEndian32(glb, static_cast<std::uint32_t>(json.size()));
  AppendLittleEndian32(glb, ChunkJson);
  glb += json;
  AppendLittleEndian32(glb, static_cast<std::uint32_t>(binary.size()));
  AppendLittleEndian32(glb, ChunkBinary);
  glb += binary;
  return glb;
}

}  // namespace

std::string GlbDocument(const THeadspanModel& model) {
  return Document(model);
}

// Runs the writer's own conversion and drops the result, as only the exception matters. A
// coordinate of 1e39 gives false, since float32 ends near 3.4e38; an outline without points gives
// true. The vertex limit per mesh is not tested here.
bool GlbCanBeMade(const THeadspanOutline& outline) {
  try {
    for (const THeadspanOutline::TPoint& point : outline.Points) {
      NearestFloat32(point.X);
      NearestFloat32(point.Y);
    }
  } catch (const EOverflow&) {
    return false;
  }
  return true;
}

}  // namespace drahtolin
