#pragma once

#include <string>

#include "generator/HeadspanTypes.h"
#include "objectfile/FileApi.h"

namespace drahtolin {

// What one run writes: the object file under the input's file name, and the 3D formats under
// names of their own ("" for none). Without the object file the input's name is still the
// one the run's checks read (the file-name field's).
struct THeadspanTargets {
  bool ObjectFile = true;
  std::string Glb;
  std::string Obj;  // with its material library and the texture beside it
};

// One run of the generate command that writes every target: the object file as
// GenerateHeadspan writes it, then the glTF binary file, then the OBJ with its companions,
// all from the records of that one run. Each 3D file is written whole once the run has
// computed every point, through fileApi with the object file's errors; a notice or an error
// before leaves none of them.
void GenerateHeadspanFiles(THeadspanInput& input, THeadspanHost& host, TFileApi& fileApi,
                           const THeadspanTargets& targets);

// How far such a run came: the files written whole, and the name of the file being written
// when it ended (the input's name while the object file is).
struct THeadspanFilesProgress {
  int Written = 0;
  std::string Writing;
};
void GenerateHeadspanFiles(THeadspanInput& input, THeadspanHost& host, TFileApi& fileApi,
                           const THeadspanTargets& targets, THeadspanFilesProgress& progress);

// The names beside an OBJ file: its name with ".mtl" and ".png" in place of its extension.
std::string ObjMaterialPath(const std::string& objPath);
std::string ObjTexturePath(const std::string& objPath);

// Whether a name ends in ".glb" or ".obj", letters in either case: the window and the page
// write that format for such a name.
bool NamesGlb(const std::string& fileName);
bool NamesObj(const std::string& fileName);

}  // namespace drahtolin
