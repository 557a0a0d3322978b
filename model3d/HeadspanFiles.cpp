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
  THeadspanFilesProgress progress;
  GenerateHeadspanFiles(input, host, fileApi, targets, progress);
}

void GenerateHeadspanFiles(THeadspanInput& input, THeadspanHost& host, TFileApi& fileApi,
                           const THeadspanTargets& targets, THeadspanFilesProgress& progress) {
  TModelCollector collector;
  TDiscardingFileApi nowhere;
  progress.Writing = input.FileNameText;
  GenerateHeadspan(input, host, targets.ObjectFile ? fileApi : nowhere, collector);
  if (!collector.Ended()) {
    return;  // a notice ended the run
  }
  progress.Written += targets.ObjectFile ? 1 : 0;
  if (targets.Glb.empty() && targets.Obj.empty()) {
    return;
  }
  const THeadspanModel model = collector.TakeModel(input, DecimalSeparator());
  // Each document is made whole before its file is opened, so that an error in the making
  // (a coordinate beyond float32) leaves no file, and is told as that file's.
  const auto write = [&](const std::string& name, const auto& document) {
    progress.Writing = name;
    const std::string bytes(document());
    WriteWholeFile(fileApi, name, bytes);
    ++progress.Written;
  };
  if (!targets.Glb.empty()) {
    write(targets.Glb, [&model] { return GlbDocument(model); });
  }
  if (!targets.Obj.empty()) {
    const std::string material = ObjMaterialPath(targets.Obj);
    const std::string texture = ObjTexturePath(targets.Obj);
    write(targets.Obj, [&] { return ObjDocument(model, LastComponent(material)); });
    write(material, [&] { return MtlDocument(LastComponent(texture)); });
    write(texture, [] { return WireTexturePng(); });
  }
}

}  // namespace drahtolin
