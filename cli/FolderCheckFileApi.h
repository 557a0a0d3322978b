#pragma once

#include <string>
#include <unordered_map>

#include "objectfile/FileApi.h"

namespace drahtolin {

// File calls that create and write nothing: CreateAlways answers what is known without
// touching a file, with the error numbers of the real calls: a NUL character in the name (123),
// a folder that does not exist or is no folder (3, "Ungültiger Dateiname"), a name that is a
// folder (5, "Dateizugriff verweigert"). Writes are dropped. A table's rows are checked through it
// before any is written. Each folder is asked once; a table names few.
class TFolderCheckFileApi final : public TFileApi {
 public:
  int CreateAlways(const std::string& fileName, TFileHandle& handle) override;
  bool IsCharacterDevice(TFileHandle) override { return false; }
  int Write(TFileHandle, const char*, std::size_t) override { return 0; }
  int Close(TFileHandle) override { return 0; }

 private:
  bool FolderExists(const std::string& folder);
  std::unordered_map<std::string, bool> folderExists_;
};

}  // namespace drahtolin
