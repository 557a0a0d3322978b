#pragma once

#include <optional>
#include <string>

#include "objectfile/FileApi.h"

namespace drahtolin {

// The writer's system calls on Windows: CreateFileA, GetFileType, WriteFile and CloseHandle.
// The handle is the system's HANDLE; every error number is GetLastError's own. While the file
// is open, others may read it but not write it (FILE_SHARE_READ), so a second writer gets 32.
class TWin32FileApi final : public TFileApi {
 public:
  // The name is UTF-8 and reaches CreateFileA in the ANSI code page. A name that is no valid
  // UTF-8, holds a NUL or a character that the code page lacks gives 123 (ERROR_INVALID_NAME)
  // before anything is created.
  int CreateAlways(const std::string& fileName, TFileHandle& handle) override;
  bool IsCharacterDevice(TFileHandle handle) override;
  int Write(TFileHandle handle, const char* data, std::size_t size) override;
  int Close(TFileHandle handle) override;
  // The folder as GetFullPathNameA completes it.
  TFilePlace PlaceOf(const std::string& fileName) override;
};

// GetLastError's number, ERROR_GEN_FAILURE where a failed call left none.
int LastErrorCode();

// The name as CreateFileA takes it, in the ANSI code page; nothing for a name that is no UTF-8,
// holds a NUL or a character the code page lacks.
std::optional<std::string> AnsiFileName(const std::string& fileName);

}  // namespace drahtolin
