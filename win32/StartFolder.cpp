// The window program's working folder at start.
#include "win32/StartFolder.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <cwchar>

namespace drahtolin::win32 {
namespace {

std::wstring CurrentFolder() {
  // Asked without a buffer, the system counts the terminating null; on success it does not. For
  // "C:\Work" this gives 8, and the second call 7, the final size.
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  if (length == 0) {
    return {};
  }
  std::wstring folder(length, L'\0');
  const DWORD written = GetCurrentDirectoryW(length, folder.data());
  // A result not below length means the folder changed to a longer one in between; the answer is
  // then empty, as on failure.
  folder.resize(written < length ? written : 0);
  return folder;
}

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD written = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (written == 0) {
      return {};
    }
    // A path that does not fit is cut off and reported as the full buffer size, so only a smaller
    // result is complete. Otherwise the buffer doubles, from 260 to 520 and so on.
    if (written < path.size()) {
      path.resize(written);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

// Compares without regard to case or trailing separators, so "C:\App\" equals "c:\app". Up to
// three characters stay untrimmed, which keeps the root "C:\" whole. An unknown, empty folder
// equals nothing.
bool SameFolder(const std::wstring& a, const std::wstring& b) {
  const auto trimmed = [](std::wstring folder) {
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) {
      folder.pop_back();
    }
    return folder;
  };
  return !a.empty() && !b.empty() &&
         CompareStringOrdinal(trimmed(a).c_str(), -1, trimmed(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Whether a new file can be made there: one is made and deleted at once, as nothing else
// answers for every kind of folder (rights, a read-only medium, a network share).
bool TakesNewFiles(const std::wstring& folder) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return false;
  }
  wchar_t probe[MAX_PATH + 16];
  std::swprintf(probe, sizeof probe / sizeof probe[0], L"%ls\\drahtolin-%lu.tmp", folder.c_str(),
                GetCurrentProcessId());
  // CREATE_NEW fails on an existing name, so no file already there is touched. Closing the handle
  // deletes the probe.
  const HANDLE file = CreateFileW(probe, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  CloseHandle(file);
  return true;
}

std::wstring DocumentsFolder() {
  PWSTR known = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &known))) {
    folder = known;
  }
  // Needed after a failure too; null is allowed here.
  CoTaskMemFree(known);
  return folder;
}

}  // namespace

std::wstring SettleStartFolder() {
  return SettleStartFolderFrom(CurrentFolder());
}

std::wstring SettleStartFolderFrom(const std::wstring& current) {
  // The length is tested first because the probe's path goes into a fixed buffer, and the probe
  // comes last because it writes to the disk. An empty current folder fails the probe and leads on
  // to Documents.
  if (current.size() < MAX_PATH && !SameFolder(current, ProgramFolder()) &&
      TakesNewFiles(current)) {
    return current;
  }
  const std::wstring documents = DocumentsFolder();
  // Documents is answered only once the process has really moved there.
  if (!documents.empty() && SetCurrentDirectoryW(documents.c_str())) {
    return documents;
  }
  return current;
}

}  // namespace drahtolin::win32
