// The table's file system on POSIX systems: lstat, readlink, access and getcwd; the table
// read through one descriptor, its folder held open and the rows' names created beneath it;
// writing is the writer's own file calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "objectfile/InOutError.h"
#include "platform/posix/FileApi.h"
#include "platform/posix/SystemCalls.h"
#include "platform/posix/TableBeneath.h"
#include "table/TableFileSystem.h"
#include "table/TablePaths.h"
#include "table/TableTargets.h"

namespace drahtolin {

namespace {

#ifdef O_PATH
constexpr int FolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

TFileEntry EntryOf(const struct stat& status) {
  using TKind = TFileEntry::TKind;
  TFileEntry entry;
  if (S_ISREG(status.st_mode)) {
    entry.Kind = TKind::File;
  } else if (S_ISDIR(status.st_mode)) {
    entry.Kind = TKind::Folder;
  } else if (S_ISLNK(status.st_mode)) {
    entry.Kind = TKind::Link;
  } else {
    entry.Kind = TKind::Other;
  }
  entry.HasId = true;
  entry.Device = static_cast<std::uint64_t>(status.st_dev);
  entry.Inode = static_cast<std::uint64_t>(status.st_ino);
  entry.Links = static_cast<std::uint64_t>(status.st_nlink);
  return entry;
}

// The spool is a stdio stream for the rooms above, whose calls reach its descriptor through
// the system-call table (fdopen's would not), so that its failures can be planted as the
// table's own. The cookie is the descriptor.
void* SpoolCookie(int fd) {
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd));
}

int SpoolDescriptor(void* cookie) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(cookie));
}

ssize_t ReadSpool(void* cookie, char* data, size_t size) {
  ssize_t got;
  do {
    got = systemCalls.Read(SpoolDescriptor(cookie), data, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

// The bytes written, fewer only when a write failed (the stream then reports its error).
ssize_t WriteSpool(void* cookie, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t written = systemCalls.Write(SpoolDescriptor(cookie), data + done, size - done);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      break;
    }
    done += static_cast<size_t>(written);
  }
  return static_cast<ssize_t>(done);
}

// The offset's type is off64_t in glibc and off_t elsewhere.
template <typename TOffset>
int SeekSpool(void* cookie, TOffset* offset, int whence) {
  const off_t at = systemCalls.Lseek(SpoolDescriptor(cookie), static_cast<off_t>(*offset), whence);
  if (at < 0) {
    return -1;
  }
  *offset = static_cast<TOffset>(at);
  return 0;
}

int CloseSpool(void* cookie) {
  return systemCalls.Close(SpoolDescriptor(cookie));
}

cookie_io_functions_t SpoolFunctions() {
  cookie_io_functions_t functions{};
  functions.read = ReadSpool;
  functions.write = WriteSpool;
  functions.seek = SeekSpool;
  functions.close = CloseSpool;
  return functions;
}

// The mode counts only where the flags create a file (O_TMPFILE); the C library's fortified
// open insists on it there.
int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = systemCalls.Open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A table read through its descriptor: again from where it began for every reading when it is
// a regular file, once otherwise.
class TDescriptorTableSource final : public TTableSource {
 public:
  TDescriptorTableSource(int fd, off_t start, bool again) : fd_(fd), start_(start), again_(again) {}
  ~TDescriptorTableSource() override { systemCalls.Close(fd_); }
  TDescriptorTableSource(const TDescriptorTableSource&) = delete;
  TDescriptorTableSource& operator=(const TDescriptorTableSource&) = delete;
  void Restart() override {
    if (again_ ? systemCalls.Lseek(fd_, start_, SEEK_SET) < 0 : started_) {
      throw ETableReadError();
    }
    if (!started_ && systemCalls.Fstat(fd_, &first_) != 0) {
      throw ETableReadError();
    }
    started_ = true;
  }
  // A write moves the modification time. Not the change time: a table saved again by
  // rename unlinks this file, which moves that but leaves its bytes.
  bool Changed() override {
    struct stat now {};
    return systemCalls.Fstat(fd_, &now) != 0 || now.st_size != first_.st_size ||
           now.st_mtim.tv_sec != first_.st_mtim.tv_sec ||
           now.st_mtim.tv_nsec != first_.st_mtim.tv_nsec;
  }
  std::size_t Read(char* data, std::size_t size) override {
    while (true) {
      const ssize_t got = systemCalls.Read(fd_, data, size);
      if (got >= 0) {
        return static_cast<std::size_t>(got);
      }
      if (errno != EINTR) {
        throw ETableReadError();
      }
    }
  }

 private:
  int fd_;
  off_t start_;
  bool again_;
  bool started_ = false;
  struct stat first_ {};
};

class TPosixTableFileSystem final : public TSystemWritingFileSystem {
 public:
  TFileEntry Look(const std::string& path) override {
    struct stat status {};
    if (systemCalls.Lstat(path.c_str(), &status) != 0) {
      return TFileEntry();
    }
    TFileEntry entry = EntryOf(status);
    entry.Writable = systemCalls.Access(path.c_str(), W_OK) == 0;
    return entry;
  }

  TFileEntry LookOpened(const std::string& path) override {
    struct stat status {};
    const int result = path == "-" ? systemCalls.Fstat(STDOUT_FILENO, &status)
                                   : systemCalls.Stat(path.c_str(), &status);
    return result == 0 ? EntryOf(status) : TFileEntry();
  }

  bool ReadLink(const std::string& path, std::string& target) override {
    return ReadLinkAt(AT_FDCWD, path, target);
  }

  std::string CurrentFolder() override {
    std::vector<char> buffer(4096);
    while (systemCalls.Getcwd(buffer.data(), buffer.size()) == nullptr) {
      // Anything but a short buffer: the folder is gone (ENOENT) or cannot be named.
      if (errno != ERANGE || buffer.size() > (1u << 20)) {
        return "";
      }
      buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
  }

  // Linux still names a removed folder, with " (deleted)" behind it.
  std::string LostCurrentFolder() override {
    std::string path;
    if (!ReadLink("/proc/self/cwd", path) || path.empty() || path[0] != '/') {
      return "";
    }
    constexpr std::string_view Deleted = " (deleted)";
    if (path.ends_with(Deleted)) {
      path.resize(path.size() - Deleted.size());
    }
    return path;
  }

  std::string NameKey(const std::string& path) override { return path; }

  std::unique_ptr<TTableSource> OpenTable(const std::string& path) override {
    return std::make_unique<TStreamTableSource>(path);
  }

  TOpenedTable OpenTableOnce(const std::string& path) override {
    const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    return fd < 0 ? TOpenedTable() : Opened(fd, path);
  }

  TOpenedTable OpenTableStream(std::FILE* in) override {
    const int given = ::fileno(in);
    const int fd = given < 0 ? -1 : systemCalls.FcntlNumber(given, F_DUPFD_CLOEXEC, 0);
    return fd < 0 ? TOpenedTable() : Opened(fd, "");
  }

  std::FILE* OpenSpool() override {
    const char* set = std::getenv("TMPDIR");
    const std::string folder = set != nullptr && *set != '\0' ? set : "/tmp";
    int fd = -1;
#ifdef O_TMPFILE
    fd = OpenRetrying(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
#endif
    if (fd < 0) {
      std::string name = folder + "/drahtolin-XXXXXX";
      fd = systemCalls.Mkstemp(name.data());
      if (fd >= 0) {
        systemCalls.Unlinkat(AT_FDCWD, name.c_str(), 0);
      }
    }
    if (fd < 0) {
      return nullptr;
    }
    std::FILE* spool = systemCalls.Fopencookie(SpoolCookie(fd), "w+b", SpoolFunctions());
    if (spool == nullptr) {
      systemCalls.Close(fd);
    }
    return spool;
  }

  int OpenFolder(const std::string& path, TTableFolder& folder) override {
    const int fd = OpenRetrying(path.c_str(), FolderFlags);
    if (fd < 0) {
      return ErrorCodeOfErrno(errno);
    }
    struct stat status {};
    // A folder removed while the run held it has no names left.
    if (systemCalls.Fstat(fd, &status) != 0 || status.st_nlink == 0) {
      systemCalls.Close(fd);
      return errorcode::PathNotFound;
    }
    folder.Path = path;
    folder.Handle = fd;
    return 0;
  }

  void CloseFolder(TTableFolder& folder) override {
    if (folder.Handle >= 0) {
      systemCalls.Close(static_cast<int>(folder.Handle));
      folder.Handle = -1;
    }
  }

  int ProbeBeneath(const TTableFolder& folder, const std::string& name,
                   TFileEntry& entry) override {
    entry = TFileEntry();
    if (name.find('\0') != std::string::npos) {
      return errorcode::InvalidName;
    }
    const int error = WalkBeneath(
        static_cast<int>(folder.Handle), folder.Path, name,
        [&entry](int parent, const std::string& leaf, bool viaLink) {
          struct stat status {};
          if (systemCalls.Fstatat(parent, leaf.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
              return errno;
            }
            // A link to nothing is never followed to create its target.
            if (viaLink) {
              return ENOENT;
            }
            const long longest = systemCalls.Fpathconf(parent, _PC_NAME_MAX);
            if (longest > 0 && leaf.size() > static_cast<std::size_t>(longest)) {
              return ENAMETOOLONG;
            }
            return systemCalls.Faccessat(parent, ".", W_OK, AT_EACCESS) == 0 ? 0 : errno;
          }
          if (S_ISLNK(status.st_mode)) {
            return FollowLeafLink;
          }
          entry = EntryOf(status);
          if (S_ISDIR(status.st_mode)) {
            return EISDIR;
          }
          entry.Writable = systemCalls.Faccessat(parent, leaf.c_str(), W_OK, AT_EACCESS) == 0;
          return entry.Writable ? 0 : errno;
        });
    return ErrorOfWalk(error);
  }

  int CreateBeneath(const TTableFolder& folder, const std::string& name, bool soleName,
                    TFileHandle& handle) override {
    if (name.find('\0') != std::string::npos) {
      return errorcode::InvalidName;
    }
    // A run mostly replaces the files of the run before: one call then. Anything else (a new
    // file, a link out, an old kernel) is walked, which answers each as the check did.
    if (const int fd = OpenExistingBeneath(static_cast<int>(folder.Handle), name,
                                           WriterOpenFlags() | O_NOFOLLOW);
        fd >= 0) {
      return AdoptOpenedFile(fd, false, soleName, AT_FDCWD, name.c_str(), handle);
    }
    int code = 0;
    const int error = WalkBeneath(
        static_cast<int>(folder.Handle), folder.Path, name,
        [&](int parent, const std::string& leaf, bool viaLink) {
          // As the writer opens a name: an existing file first, else a new one, never through
          // a link; the link is followed here, beneath the folder.
          for (int attempt = 0; attempt < 2; ++attempt) {
            int fd = OpenAt(parent, leaf, WriterOpenFlags() | O_NOFOLLOW);
            if (fd >= 0) {
              code = AdoptOpenedFile(fd, false, soleName, parent, leaf.c_str(), handle);
              return 0;
            }
            if (errno == ELOOP || errno == EMLINK) {
              struct stat status {};
              if (systemCalls.Fstatat(parent, leaf.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                  S_ISLNK(status.st_mode)) {
                return FollowLeafLink;
              }
              return ELOOP;
            }
            if (errno != ENOENT) {
              return errno;
            }
            if (viaLink) {
              return ENOENT;
            }
            fd = OpenAt(parent, leaf, WriterOpenFlags() | O_NOFOLLOW | O_CREAT | O_EXCL);
            if (fd >= 0) {
              code = AdoptOpenedFile(fd, true, soleName, parent, leaf.c_str(), handle);
              return 0;
            }
            if (errno != EEXIST) {
              return errno;
            }
          }
          return ENOENT;
        });
    return error != 0 ? ErrorOfWalk(error) : code;
  }

 private:
  static int OpenAt(int folder, const std::string& name, int flags) {
    int fd;
    do {
      fd = systemCalls.Openat(folder, name.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
  }

  static int ErrorOfWalk(int error) {
    if (error == 0) {
      return 0;
    }
    return error == EXDEV ? LeavesFolderError : ErrorCodeOfErrno(error);
  }

  // The table behind fd: a regular file by its identity and, where the system names it, its
  // path; anything else read once and copied.
  TOpenedTable Opened(int fd, const std::string& path) {
    TOpenedTable table;
    struct stat status {};
    if (systemCalls.Fstat(fd, &status) != 0) {
      systemCalls.Close(fd);
      return table;
    }
    if (!S_ISREG(status.st_mode)) {
      table.Source = SpooledSource(*this, std::make_unique<TDescriptorTableSource>(fd, 0, false));
      return table;
    }
    const off_t start = systemCalls.Lseek(fd, 0, SEEK_CUR);
    table.Source = std::make_unique<TDescriptorTableSource>(fd, start < 0 ? 0 : start, true);
    table.Regular = true;
    table.Entry = EntryOf(status);
    table.Path = PathOf(fd, path);
    // A name that stands for a descriptor (/dev/stdin, /dev/fd/3) has no folder of its own;
    // the file it is open on has. Any other name's rows lead from the folder it lies in, as
    // a link to a table elsewhere is used in the link's folder.
    table.Folder = NamesADescriptor(path) ? FolderOfTable(table.Path) : FolderOfTable(path);
    return table;
  }

  static bool NamesADescriptor(const std::string& path) {
    return path.empty() || path == "/dev/stdin" || path.starts_with("/dev/fd/") ||
           (path.starts_with("/proc/") && path.find("/fd/") != std::string::npos);
  }

  // The absolute path of the file behind fd, "" where none is known for sure: the kernel's
  // name for the descriptor, else where the name's links lead, either only if it is still
  // that file.
  std::string PathOf(int fd, const std::string& name) {
    struct stat opened {};
    if (systemCalls.Fstat(fd, &opened) != 0) {
      return "";
    }
    const auto isOpened = [&opened](const std::string& path) {
      struct stat status {};
      return systemCalls.Stat(path.c_str(), &status) == 0 && status.st_dev == opened.st_dev &&
             status.st_ino == opened.st_ino;
    };
    std::string path;
    if (ReadLink("/proc/self/fd/" + std::to_string(fd), path) && !path.empty() && path[0] == '/' &&
        isOpened(path)) {
      return path;
    }
    if (name.empty()) {
      return "";
    }
    const std::string current = CurrentFolder();
    if (current.empty() && name[0] != '/') {
      return "";
    }
    path = ResolveTarget(*this, AbsolutePath(current, name)).Path;
    return isOpened(path) ? path : "";
  }
};

}  // namespace

std::FILE* OpenTableFile(const std::string& path) {
  return systemCalls.Fopen(path.c_str(), "rb");
}

TTableFileSystem& SystemTableFileSystem() {
  static TPosixTableFileSystem system;
  return system;
}

}  // namespace drahtolin
