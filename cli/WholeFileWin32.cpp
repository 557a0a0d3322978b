#include <windows.h>

#include <optional>

#include "cli/WholeFile.h"
#include "objectfile/Win32Text.h"

namespace drahtolin {

bool ReadWholeFile(const std::string& name, std::string& bytes) {
  // The name whole in UTF-16, as the wide call takes it; a folder does not open without
  // FILE_FLAG_BACKUP_SEMANTICS.
  const std::optional<std::wstring> wide = Utf8ToUtf16(name);
  if (!wide) {
    return false;
  }
  HANDLE handle = ::CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  std::string read;
  char block[65536];
  bool complete = false;
  while (true) {
    DWORD got = 0;
    if (!::ReadFile(handle, block, sizeof block, &got, nullptr)) {
      break;
    }
    if (got == 0) {
      complete = true;
      break;
    }
    read.append(block, got);
  }
  ::CloseHandle(handle);
  if (complete) {
    bytes = std::move(read);
  }
  return complete;
}

}  // namespace drahtolin
