// The guide on Windows: Anleitung.html in the folder of the running program, wherever the zip
// was unpacked or the installer put it.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/CodePages.h"
#include "program/GuidePath.h"

namespace drahtolin {

std::string GuidePath() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return "Anleitung.html";
    }
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::wstring::size_type slash = path.find_last_of(L"\\/");
  path.resize(slash == std::wstring::npos ? 0 : slash + 1);
  const std::optional<std::string> folder = Utf16ToUtf8(path);
  return (folder ? *folder : std::string()) + "Anleitung.html";
}

}  // namespace drahtolin
