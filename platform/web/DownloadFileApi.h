#pragma once

#include <map>
#include <string>

#include "objectfile/FileApi.h"

namespace drahtolin {

// The writer's calls onto the browser's files (WebAssembly in a page): a name Windows would
// refuse is refused with Windows' number, each block the writer writes is kept as it comes,
// and closing the file writes its bytes into the file the user chose for that name in the
// save dialog, where the browser gave the page one, or else hands them to the browser as a
// download of the name Windows would create. There are no folders and no devices.
class TDownloadFileApi final : public TFileApi {
 public:
  int CreateAlways(const std::string& fileName, TFileHandle& handle) override;
  bool IsCharacterDevice(TFileHandle handle) override;
  int Write(TFileHandle handle, const char* data, std::size_t size) override;
  int Close(TFileHandle handle) override;
  bool LastFileHandedOver() const override;

 private:
  TFileHandle lastHandle_ = 0;
  bool lastHandedOver_ = false;
  std::map<TFileHandle, std::string> open_;
};

}  // namespace drahtolin
