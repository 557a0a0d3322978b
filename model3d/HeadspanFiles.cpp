#include "model3d/HeadspanFiles.h"

#include <string_view>

#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "model3d/GlbDocument.h"
#include "model3d/HeadspanModel.h"
#include "model3d/ObjDocument.h"
#include "model3d/WireTexture.h"
#include "objectfile/TextFileWriter.h"

namespace drahtolin {

namespace {

// Where no object file is asked for, the run writes it nowhere: the records still reach the
// collector, and no file is created under the input's name.
class TDiscardingFileApi final : public TFileApi {
 public:
  int CreateAlways(const std::string&, TFileHandle& handle) override {
    handle = 0;
    return 0;
  }
  bool IsCharacterDevice(TFileHandle) override { return false; }
  int Write(TFileHandle, const char*, std::size_t) override { return 0; }
  int Close(TFileHandle) override { return 0; }
};

// A file of the given bytes through the object file's writer: the same opening, locking,
// blocks and errors.
void WriteWholeFile(TFileApi& fileApi, const std::string& fileName, std::string_view bytes) {
  TTextFileWriter output(fileApi);
  output.Open(fileName);
  output.WriteText(bytes);
  output.Close();
}

constexpr bool IsPathSeparator(char ch) {
#ifdef _WIN32
  return ch == '/' || ch == '\\' || ch == ':';
#else
  return ch == '/';
#endif
}

std::size_t LastComponentStart(const std::string& path) {
  std::size_t start = path.size();
  while (start > 0 && !IsPathSeparator(path[start - 1])) {
    --start;
  }
  return start;
}

// The name without the extension of its last component.
std::string WithoutExtension(const std::string& path) {
  const std::size_t start = LastComponentStart(path);
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot <= start) {
    return path;
  }
  return path.substr(0, dot);
}

std::string LastComponent(const std::string& path) {
  return path.substr(LastComponentStart(path));
}

bool EndsWithFolded(const std::string& name, std::string_view ending) {
  if (name.size() < ending.size()) {
    return false;
  }
  for (std::size_t i = 0; i < ending.size(); ++i) {
    char ch = name[name.size() - ending.size() + i];
    if (ch >= 'A' && ch <= 'Z') {
      ch = static_cast<char>(ch - 'A' + 'a');
    }
    if (ch != ending[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string ObjMaterialPath(const std::string& objPath) {
  return WithoutExtension(objPath) + ".mtl";
}

std::string ObjTexturePath(const std::string& objPath) {
  return WithoutExtension(objPath) + ".png";
}

bool NamesGlb(const std::string& fileName) {
  return EndsWithFolded(fileName, ".glb");
}

bool NamesObj(const std::string& fileName) {
  return EndsWithFolded(fileName, ".obj");
}

void GenerateHeadspanFiles(THeadspanInput& input, THeadspanHost& host, TFileApi& fileApi,
                           const THeadspanTargets& targets) {
  TModelCollector collector;
  TDiscardingFileApi nowhere;
  GenerateHeadspan(input, host, targets.ObjectFile ? fileApi : nowhere, collector);
  if (!collector.Ended() || (targets.Glb.empty() && targets.Obj.empty())) {
    return;  // a notice ended the run
  }
  const THeadspanModel model = collector.TakeModel(input, DecimalSeparator());
  if (!targets.Glb.empty()) {
    WriteWholeFile(fileApi, targets.Glb, GlbDocument(model));
  }
  if (!targets.Obj.empty()) {
    const std::string material = ObjMaterialPath(targets.Obj);
    const std::string texture = ObjTexturePath(targets.Obj);
    // Every document is made before the first file is opened, so none is left half made.
    const std::string obj = ObjDocument(model, LastComponent(material));
    WriteWholeFile(fileApi, targets.Obj, obj);
    WriteWholeFile(fileApi, material, MtlDocument(LastComponent(texture)));
    WriteWholeFile(fileApi, texture, WireTexturePng());
  }
}

}  // namespace drahtolin
