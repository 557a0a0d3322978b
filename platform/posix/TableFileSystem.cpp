// The table's file system on POSIX systems: lstat, readlink, access and getcwd, and the
// table read through fopen; writing is the writer's own file calls.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "table/TableFileSystem.h"

namespace drahtolin {

namespace {

class TPosixTableFileSystem final : public TSystemWritingFileSystem {
 public:
  TFileEntry Look(const std::string& path) override {
    using TKind = TFileEntry::TKind;
    TFileEntry entry;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      return entry;
    }
    if (S_ISREG(status.st_mode)) {
      entry.Kind = TKind::File;
    } else if (S_ISDIR(status.st_mode)) {
      entry.Kind = TKind::Folder;
    } else if (S_ISLNK(status.st_mode)) {
      entry.Kind = TKind::Link;
    } else {
      entry.Kind = TKind::Other;
    }
    entry.Writable = ::access(path.c_str(), W_OK) == 0;
    entry.HasId = true;
    entry.Device = static_cast<std::uint64_t>(status.st_dev);
    entry.Inode = static_cast<std::uint64_t>(status.st_ino);
    return entry;
  }

  bool ReadLink(const std::string& path, std::string& target) override {
    std::vector<char> buffer(256);
    while (true) {
      const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
      if (length < 0) {
        return false;
      }
      if (static_cast<std::size_t>(length) < buffer.size()) {
        target.assign(buffer.data(), static_cast<std::size_t>(length));
        return true;
      }
      buffer.resize(buffer.size() * 2);
    }
  }

  std::string CurrentFolder() override {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
      if (buffer.size() > (1u << 20)) {
        return "/";
      }
      buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
  }

  std::string NameKey(const std::string& path) override { return path; }

  std::unique_ptr<TTableSource> OpenTable(const std::string& path) override {
    return std::make_unique<TStreamTableSource>(path);
  }
};

}  // namespace

std::FILE* OpenTableFile(const std::string& path) {
  return std::fopen(path.c_str(), "rb");
}

TTableFileSystem& SystemTableFileSystem() {
  static TPosixTableFileSystem system;
  return system;
}

}  // namespace drahtolin
