// The table's file system on Windows: attributes and file IDs through the wide calls, names
// compared as Windows compares them, and symbolic links and junctions by where they finally
// lead.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "platform/win32/CodePages.h"
#include "table/TableFileSystem.h"

namespace drahtolin {

namespace {

bool IsSeparator(wchar_t c) {
  return c == L'/' || c == L'\\';
}

class TWin32TableFileSystem final : public TSystemWritingFileSystem {
 public:
  TFileEntry Look(const std::string& path) override {
    using TKind = TFileEntry::TKind;
    TFileEntry entry;
    const std::optional<std::wstring> wide = Utf8ToUtf16(path);
    if (!wide) {
      return entry;
    }
    const DWORD attributes = ::GetFileAttributesW(wide->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      return entry;
    }
    const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.Kind = folder ? TKind::Folder : TKind::File;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      entry.Kind = TKind::Link;
      return entry;
    }
    // A read-only folder still takes new files on Windows.
    entry.Writable = folder || (attributes & FILE_ATTRIBUTE_READONLY) == 0;
    const HANDLE file =
        ::CreateFileW(wide->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      if (::GetFileType(file) != FILE_TYPE_DISK) {
        entry.Kind = TKind::Other;
      }
      BY_HANDLE_FILE_INFORMATION information{};
      if (::GetFileInformationByHandle(file, &information)) {
        entry.HasId = true;
        entry.Device = information.dwVolumeSerialNumber;
        entry.Inode = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
      }
      ::CloseHandle(file);
    }
    return entry;
  }

  // Where a symbolic link or junction finally leads, as an absolute path: the system follows
  // it when the file is opened. False for a link that leads nowhere.
  bool ReadLink(const std::string& path, std::string& target) override {
    const std::optional<std::wstring> wide = Utf8ToUtf16(path);
    if (!wide) {
      return false;
    }
    const HANDLE file =
        ::CreateFileW(wide->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      return false;
    }
    std::vector<wchar_t> buffer(MAX_PATH);
    DWORD length =
        ::GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
    if (length >= buffer.size()) {
      buffer.resize(length + 1);
      length =
          ::GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
    }
    ::CloseHandle(file);
    if (length == 0 || length >= buffer.size()) {
      return false;
    }
    std::wstring final(buffer.data(), length);
    // "\\?\C:\x" and "\\?\UNC\server\share\x".
    if (final.starts_with(L"\\\\?\\UNC\\")) {
      final = L"\\\\" + final.substr(8);
    } else if (final.starts_with(L"\\\\?\\")) {
      final = final.substr(4);
    }
    const std::optional<std::string> utf8 = Utf16ToUtf8(final);
    if (!utf8) {
      return false;
    }
    target = *utf8;
    return true;
  }

  std::string CurrentFolder() override {
    std::vector<wchar_t> buffer(MAX_PATH);
    DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length >= buffer.size()) {
      buffer.resize(length + 1);
      length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    const std::optional<std::string> folder = Utf16ToUtf8(std::wstring_view(buffer.data(), length));
    return folder ? *folder : std::string(".");
  }

  // Each component without its trailing dots and blanks, in upper case by the invariant
  // mapping that CompareStringOrdinal's ignore-case uses, for all of Unicode.
  std::string NameKey(const std::string& path) override {
    const std::optional<std::wstring> wide = Utf8ToUtf16(path);
    if (!wide) {
      return path;
    }
    std::wstring trimmed;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= wide->size(); ++i) {
      if (i == wide->size() || IsSeparator((*wide)[i])) {
        std::size_t end = i;
        while (end > start && ((*wide)[end - 1] == L'.' || (*wide)[end - 1] == L' ')) {
          --end;
        }
        const std::wstring component = wide->substr(start, end - start);
        // "." and ".." are no names to trim; the resolution has dropped them already.
        trimmed += component.empty() ? wide->substr(start, i - start) : component;
        if (i < wide->size()) {
          trimmed += L'\\';
        }
        start = i + 1;
      }
    }
    std::wstring upper(trimmed.size(), L'\0');
    const int length = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, trimmed.c_str(),
                                       static_cast<int>(trimmed.size()), upper.data(),
                                       static_cast<int>(upper.size()), nullptr, nullptr, 0);
    if (length <= 0) {
      upper = trimmed;
    } else {
      upper.resize(static_cast<std::size_t>(length));
    }
    const std::optional<std::string> key = Utf16ToUtf8(upper);
    return key ? *key : path;
  }

  std::unique_ptr<TTableSource> OpenTable(const std::string& path) override {
    return std::make_unique<TStreamTableSource>(path);
  }
};

}  // namespace

std::FILE* OpenTableFile(const std::string& path) {
  // The name whole in UTF-16; one that is no UTF-8 names no file.
  const std::optional<std::wstring> wide = Utf8ToUtf16(path);
  return wide ? _wfopen(wide->c_str(), L"rb") : nullptr;
}

TTableFileSystem& SystemTableFileSystem() {
  static TWin32TableFileSystem system;
  return system;
}

}  // namespace drahtolin
