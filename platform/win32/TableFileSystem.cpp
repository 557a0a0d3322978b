// The table's file system on Windows: attributes and file IDs through the wide calls, names
// compared as Windows compares them, and symbolic links and junctions by where they finally
// lead.
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "objectfile/InOutError.h"
#include "platform/win32/CodePages.h"
#include "platform/win32/FileApi.h"
#include "table/TableFileSystem.h"
#include "table/TablePaths.h"
#include "table/TableTargets.h"

namespace drahtolin {

namespace {

bool IsSeparator(wchar_t c) {
  return c == L'/' || c == L'\\';
}

// Where an open handle finally leads, as an absolute path without "\\?\"; nothing where the
// system cannot tell.
std::optional<std::string> FinalPathOf(HANDLE file) {
  std::vector<wchar_t> buffer(MAX_PATH);
  DWORD length =
      ::GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
  if (length >= buffer.size()) {
    buffer.resize(length + 1);
    length = ::GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
  }
  if (length == 0 || length >= buffer.size()) {
    return std::nullopt;
  }
  std::wstring final(buffer.data(), length);
  // "\\?\C:\x" and "\\?\UNC\server\share\x".
  if (final.starts_with(L"\\\\?\\UNC\\")) {
    final = L"\\\\" + final.substr(8);
  } else if (final.starts_with(L"\\\\?\\")) {
    final = final.substr(4);
  }
  return Utf16ToUtf8(final);
}

HANDLE OpenToLook(const std::string& path) {
  const std::optional<std::wstring> wide = Utf8ToUtf16(path);
  if (!wide) {
    return INVALID_HANDLE_VALUE;
  }
  return ::CreateFileW(wide->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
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
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && !LeadsToItself(path)) {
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
        entry.Links = information.nNumberOfLinks;
      }
      ::CloseHandle(file);
    }
    return entry;
  }

  // A folder on which another file system is mounted is a reparse point too (Wine marks every
  // mount point so, a tmpfs /tmp included), but it leads to itself: no link to follow.
  bool LeadsToItself(const std::string& path) {
    std::string target;
    return ReadLink(path, target) && NameKey(target) == NameKey(path);
  }

  // Where a symbolic link or junction finally leads, as an absolute path: the system follows
  // it when the file is opened. False for a link that leads nowhere.
  bool ReadLink(const std::string& path, std::string& target) override {
    const HANDLE file = OpenToLook(path);
    if (file == INVALID_HANDLE_VALUE) {
      return false;
    }
    const std::optional<std::string> final = FinalPathOf(file);
    ::CloseHandle(file);
    if (!final) {
      return false;
    }
    target = *final;
    return true;
  }

  std::string CurrentFolder() override {
    std::vector<wchar_t> buffer(MAX_PATH);
    DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length >= buffer.size()) {
      buffer.resize(length + 1);
      length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    if (length == 0 || length >= buffer.size()) {
      return "";
    }
    const std::optional<std::string> folder = Utf16ToUtf8(std::wstring_view(buffer.data(), length));
    return folder ? *folder : std::string();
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

  // The standard input read through its stream and copied; where it is a file on a disk,
  // that file is the table, with its own folder, and no row may overwrite it.
  TOpenedTable OpenTableStream(std::FILE* in) override {
    TOpenedTable table = TTableFileSystem::OpenTableStream(in);
    const int fd = ::_fileno(in);
    const HANDLE file =
        fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (file == INVALID_HANDLE_VALUE || ::GetFileType(file) != FILE_TYPE_DISK) {
      return table;
    }
    table.Entry = EntryOfHandle(file);
    table.Regular = table.Entry.HasId;
    // Where the system names the file; else its names lead from the current folder.
    if (const std::optional<std::string> final = FinalPathOf(file); final && table.Regular) {
      table.Path = *final;
      table.Folder = FolderOfTable(*final);
    }
    return table;
  }

  TFileEntry LookOpened(const std::string& path) override {
    if (path == "-") {
      return EntryOfHandle(::GetStdHandle(STD_OUTPUT_HANDLE));
    }
    const HANDLE file = OpenToLook(path);
    if (file == INVALID_HANDLE_VALUE) {
      return TFileEntry();
    }
    const TFileEntry entry = EntryOfHandle(file);
    ::CloseHandle(file);
    return entry;
  }

  int NameError(const std::string& path) override {
    return AnsiFileName(path) ? 0 : errorcode::InvalidName;
  }

  // The folder held open without letting anyone rename or remove it meanwhile, and known by
  // where it finally leads.
  int OpenFolder(const std::string& path, TTableFolder& folder) override {
    const std::optional<std::wstring> wide = Utf8ToUtf16(path);
    if (!wide) {
      return errorcode::InvalidName;
    }
    const HANDLE file =
        ::CreateFileW(wide->c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      return LastErrorCode();
    }
    const std::optional<std::string> final = FinalPathOf(file);
    if (!final) {
      ::CloseHandle(file);
      return errorcode::PathNotFound;
    }
    folder.Path = path;
    folder.Handle = reinterpret_cast<std::int64_t>(file);
    folder.Final = *final;
    return 0;
  }

  void CloseFolder(TTableFolder& folder) override {
    if (folder.Handle != -1) {
      ::CloseHandle(reinterpret_cast<HANDLE>(folder.Handle));
      folder.Handle = -1;
    }
  }

  // As the path's text leads, and then where an existing file finally leads, which Wine
  // reports for a link that it shows as a plain file.
  int ProbeBeneath(const TTableFolder& folder, const std::string& name,
                   TFileEntry& entry) override {
    const int error = TTableFileSystem::ProbeBeneath(folder, name, entry);
    if (error != 0) {
      return error;
    }
    if (entry.Kind == TFileEntry::TKind::Missing) {
      // A name that its folder lists but that opens nothing is a link to nothing, which Wine
      // shows as no file at all; the writer's open cannot create it.
      return IsListed(AbsolutePath(folder.Path, name)) ? errorcode::PathNotFound : 0;
    }
    const HANDLE file = OpenToLook(AbsolutePath(folder.Path, name));
    if (file == INVALID_HANDLE_VALUE) {
      return 0;
    }
    const bool inside = LeadsInside(file, folder);
    ::CloseHandle(file);
    return inside ? 0 : LeavesFolderError;
  }

  // Opened without truncating, then checked: where the handle finally leads, that it is the
  // file the check saw, and of one name; only then truncated. A file that the open created
  // elsewhere is removed again through its handle.
  int CreateBeneath(const TTableFolder& folder, const std::string& name, bool soleName,
                    TFileHandle& handle) override {
    TFileEntry approved;
    if (const int error = ProbeBeneath(folder, name, approved); error != 0) {
      return error;
    }
    const std::optional<std::string> ansi = AnsiFileName(AbsolutePath(folder.Path, name));
    if (!ansi) {
      return errorcode::InvalidName;
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    bool created = false;
    for (int attempt = 0; attempt < 2 && file == INVALID_HANDLE_VALUE; ++attempt) {
      file = ::CreateFileA(ansi->c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        break;
      }
      file = ::CreateFileA(ansi->c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      created = file != INVALID_HANDLE_VALUE;
      if (!created && ::GetLastError() != ERROR_FILE_EXISTS) {
        break;
      }
    }
    if (file == INVALID_HANDLE_VALUE) {
      // Neither to open nor to create: a link to nothing.
      return ::GetLastError() == ERROR_FILE_EXISTS ? errorcode::PathNotFound : LastErrorCode();
    }
    const TFileEntry opened = EntryOfHandle(file);
    const bool same = created || !approved.HasId ||
                      (opened.Device == approved.Device && opened.Inode == approved.Inode);
    const bool sole = !soleName || (::GetFileType(file) == FILE_TYPE_DISK && opened.Links <= 1);
    if (!LeadsInside(file, folder) || !same || !sole) {
      if (created) {
        FILE_DISPOSITION_INFO remove{TRUE};
        ::SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove);
      }
      ::CloseHandle(file);
      return errorcode::AccessDenied;
    }
    FILE_END_OF_FILE_INFO empty{};
    if (!created && !::SetFileInformationByHandle(file, FileEndOfFileInfo, &empty, sizeof empty)) {
      const int error = LastErrorCode();
      ::CloseHandle(file);
      return error;
    }
    handle = reinterpret_cast<TFileHandle>(file);
    return 0;
  }

 private:
  static bool IsListed(const std::string& path) {
    const std::optional<std::wstring> wide = Utf8ToUtf16(path);
    if (!wide || wide->find_first_of(L"*?") != std::wstring::npos) {
      return false;
    }
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW(wide->c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
      return false;
    }
    ::FindClose(search);
    return true;
  }

  static TFileEntry EntryOfHandle(HANDLE file) {
    TFileEntry entry;
    BY_HANDLE_FILE_INFORMATION information{};
    if (file != nullptr && file != INVALID_HANDLE_VALUE &&
        ::GetFileInformationByHandle(file, &information)) {
      entry.Kind = TFileEntry::TKind::File;
      entry.HasId = true;
      entry.Device = information.dwVolumeSerialNumber;
      entry.Inode = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
      entry.Links = information.nNumberOfLinks;
    }
    return entry;
  }

  bool LeadsInside(HANDLE file, const TTableFolder& folder) {
    const std::optional<std::string> final = FinalPathOf(file);
    return final && !folder.Final.empty() && KeyIsInside(NameKey(*final), NameKey(folder.Final));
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
