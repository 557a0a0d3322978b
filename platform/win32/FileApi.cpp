// The writer's file calls on Windows. The error numbers are those of GetLastError after the
// failed call, unchanged: they are the numbers the messages table is keyed by.
#include "platform/win32/FileApi.h"

#include <windows.h>

#include <optional>

#include "objectfile/InOutError.h"
#include "platform/win32/CodePages.h"
#include "platform/win32/SystemCalls.h"

namespace drahtolin {

namespace {

HANDLE HandleOf(TFileHandle handle) {
  return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

// A failed call that left no error number must still count as failed.
int LastErrorCode() {
  const DWORD code = ::GetLastError();
  return code != 0 ? static_cast<int>(code) : ERROR_GEN_FAILURE;
}

// Drahtolin's names are UTF-8, CreateFileA takes the ANSI code page. The conversion goes
// through UTF-16 and refuses what the code page cannot hold: a "?" or "best fit" in its place
// would create a file of another name.
std::optional<std::string> AnsiFileName(const std::string& fileName) {
  // The system would stop the name at the NUL and so write to another file.
  if (fileName.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  const std::optional<std::wstring> wide = Utf8ToUtf16(fileName);
  return wide ? Utf16ToAnsi(*wide) : std::nullopt;
}

int TWin32FileApi::CreateAlways(const std::string& fileName, TFileHandle& handle) {
  const std::optional<std::string> ansiName = AnsiFileName(fileName);
  if (!ansiName) {
    return errorcode::InvalidName;
  }
  const HANDLE file =
      systemCalls.CreateFileA(ansiName->c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return LastErrorCode();
  }
  handle = reinterpret_cast<TFileHandle>(file);
  return 0;
}

bool TWin32FileApi::IsCharacterDevice(TFileHandle handle) {
  return systemCalls.GetFileType(HandleOf(handle)) == FILE_TYPE_CHAR;
}

int TWin32FileApi::Write(TFileHandle handle, const char* data, std::size_t size) {
  while (size > 0) {
    const DWORD chunk = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!systemCalls.WriteFile(HandleOf(handle), data, chunk, &written, nullptr)) {
      return LastErrorCode();
    }
    // Success without progress would repeat forever; it counts as a device error.
    if (written == 0) {
      return ERROR_IO_DEVICE;
    }
    data += written;
    size -= written;
  }
  return 0;
}

int TWin32FileApi::Close(TFileHandle handle) {
  return systemCalls.CloseHandle(HandleOf(handle)) ? 0 : LastErrorCode();
}

TFilePlace TWin32FileApi::PlaceOf(const std::string& fileName) {
  TFilePlace place{"", fileName, false};
  const std::optional<std::wstring> wide = Utf8ToUtf16(fileName);
  if (!wide || wide->empty() || wide->find(L'\0') != std::wstring::npos) {
    return place;
  }
  std::wstring full(MAX_PATH, L'\0');
  DWORD length =
      ::GetFullPathNameW(wide->c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length >= full.size()) {
    full.resize(length);
    length =
        ::GetFullPathNameW(wide->c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  if (length == 0 || length >= full.size()) {
    return place;
  }
  full.resize(length);
  const std::size_t separator = full.find_last_of(L"\\/");
  if (separator == std::wstring::npos) {
    return place;
  }
  // In "C:\a.qvlobj" the drive's root keeps its backslash.
  const std::wstring folder = full.substr(0, separator == 2 ? 3 : separator);
  const std::optional<std::string> folderText = Utf16ToUtf8(folder);
  const std::optional<std::string> nameText = Utf16ToUtf8(full.substr(separator + 1));
  if (folderText && nameText) {
    place.Folder = *folderText;
    place.Name = *nameText;
  }
  const DWORD attributes = ::GetFileAttributesW(full.c_str());
  place.Exists =
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  return place;
}

TFileApi& SystemFileApi() {
  static TWin32FileApi api;
  return api;
}

int DuplicateStandardOutput(TFileHandle& handle) {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) {
    return ERROR_INVALID_HANDLE;
  }
  HANDLE copy = nullptr;
  if (!::DuplicateHandle(::GetCurrentProcess(), output, ::GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
    return LastErrorCode();
  }
  handle = reinterpret_cast<TFileHandle>(copy);
  return 0;
}

}  // namespace drahtolin
