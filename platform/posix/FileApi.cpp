// POSIX errno values onto the Windows-style error numbers of the output error:
//
//   ENOENT, ENOTDIR                 ->     3  "Ungültiger Dateiname" (missing folder)
//   EMFILE, ENFILE                  ->     4  "Zu viele geöffnete Dateien"
//   EACCES, EPERM, EROFS, EISDIR    ->     5  "Dateizugriff verweigert"
//   EBADF                           ->     6  invalid handle
//   ETXTBSY, EBUSY, lock refused    ->    32  sharing violation
//   EINVAL                          ->    87  invalid parameter
//   EPIPE                           ->   109  broken pipe
//   ENOSPC, EDQUOT, EFBIG           ->   112  disk full
//   NUL byte inside the name        ->   123  invalid name
//   ENAMETOOLONG                    ->   206  name too long
//   ENXIO                           ->   233  no process on the other end of the pipe
//   EIO                             ->  1117  I/O device error
//   ELOOP                           ->  1921  cannot resolve the name (symbolic link loop)
//   any other errno e               -> 10000 + e, so "E/A-Fehler 10011" reads as errno 11
//
// The name is opened without blocking: a FIFO with no reader would otherwise hold the open,
// and the window with it, until one came. Such a FIFO answers ENXIO at once, which is what
// Windows reports for a pipe with nobody at its other end; a device that is not there answers
// ENXIO too and shows the same number. Once open, the file blocks again as usual.
//
// A write that reports no progress counts as EIO; close interrupted by a signal has still
// released the descriptor on Linux and counts as success.
#include "platform/posix/FileApi.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "objectfile/InOutError.h"
#include "platform/posix/SystemCalls.h"

namespace drahtolin {

int ErrorCodeOfErrno(int posixError) {
  switch (posixError) {
    case ENOENT:
    case ENOTDIR:
      return errorcode::PathNotFound;
    case EMFILE:
    case ENFILE:
      return errorcode::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return errorcode::AccessDenied;
    case EBADF:
      return 6;
    case ETXTBSY:
    case EBUSY:
      return errorcode::SharingViolation;
    case EINVAL:
      return 87;
    case EPIPE:
      return 109;
    case ENXIO:
      return errorcode::PipeNotConnected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return errorcode::DiskFull;
    case ENAMETOOLONG:
      return errorcode::FileNameTooLong;
    case EIO:
      return 1117;
    case ELOOP:
      return 1921;
    default:
      return 10000 + posixError;
  }
}

namespace {

constexpr int WriteFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

int OpenRetryingInterrupts(const char* name, int flags) {
  int fd;
  do {
    fd = systemCalls.Open(name, flags, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens for writing without truncating; tells whether this call created the file. An existing
// file is tried first, as a run mostly replaces the file of the run before.
int OpenForWriting(const char* name, bool& created) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = OpenRetryingInterrupts(name, WriteFlags);
    if (fd >= 0 || errno != ENOENT) {
      created = false;
      return fd;
    }
    fd = OpenRetryingInterrupts(name, WriteFlags | O_CREAT | O_EXCL);
    if (fd >= 0) {
      created = true;
      return fd;
    }
    // EEXIST: another program created the file in between, or the name is a dangling
    // symbolic link, which is never followed to create its target; try once more.
    if (errno != EEXIST) {
      return -1;
    }
  }
  errno = ENOENT;
  return -1;
}

enum class TLockResult { Held, Unsupported, Refused, Failed };

TLockResult LockWholeFileForWriting(int fd) {
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however far the file grows
  while (systemCalls.FcntlLock(fd, F_OFD_SETLK, &lock) != 0) {
    switch (errno) {
      case EINTR:
        continue;
      case EAGAIN:
      case EACCES:
        return TLockResult::Refused;
      case ENOLCK:
      case EINVAL:
      case EOPNOTSUPP:
        return TLockResult::Unsupported;
      default:
        return TLockResult::Failed;
    }
  }
  return TLockResult::Held;
}

// The writes wait for a slow reader or device as any write does; only the open must not.
int ClearNonBlocking(int fd) {
  const int flags = systemCalls.FcntlNumber(fd, F_GETFL, 0);
  if (flags < 0 || systemCalls.FcntlNumber(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return ErrorCodeOfErrno(errno);
  }
  return 0;
}

// Makes the opened file ours: an exclusive lock, then the truncation. Answers 0 or the error.
int TakeOverRegularFile(int fd, mode_t mode) {
  // Devices and pipes are neither locked nor truncated.
  if (!S_ISREG(mode)) {
    return 0;
  }
  switch (LockWholeFileForWriting(fd)) {
    case TLockResult::Refused:
      return errorcode::SharingViolation;
    case TLockResult::Failed:
      return ErrorCodeOfErrno(errno);
    case TLockResult::Held:
    case TLockResult::Unsupported:
      break;
  }
  int result;
  do {
    result = systemCalls.Ftruncate(fd, 0);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : ErrorCodeOfErrno(errno);
}

// A pipe without reader would end the process with SIGPIPE; the write reports EPIPE instead.
class TSigpipeBlock {
 public:
  TSigpipeBlock() {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous_);
  }
  ~TSigpipeBlock() {
    if (brokePipe_ && !wasPending_) {
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      const timespec noWait = {0, 0};
      while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  void NoteBrokenPipe() { brokePipe_ = true; }

 private:
  sigset_t previous_;
  bool wasPending_ = false;
  bool brokePipe_ = false;
};

// What a handle tells of its file. A bare descriptor, not opened here, tells nothing.
enum class TFileKind : std::uint32_t { Unknown = 0, Regular = 1, CharacterDevice = 2, Other = 3 };

TFileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) {
    return TFileKind::Regular;
  }
  return S_ISCHR(mode) ? TFileKind::CharacterDevice : TFileKind::Other;
}

// The kind in the upper half of the 64-bit handle, the descriptor in the lower.
TFileHandle HandleOf(int fd, TFileKind kind) {
  return static_cast<TFileHandle>((static_cast<std::uint64_t>(kind) << 32) |
                                  static_cast<std::uint32_t>(fd));
}

int DescriptorOf(TFileHandle handle) {
  return static_cast<int>(static_cast<std::uint32_t>(handle));
}

TFileKind KindOf(TFileHandle handle) {
  switch (static_cast<std::uint64_t>(handle) >> 32) {
    case static_cast<std::uint64_t>(TFileKind::Regular):
      return TFileKind::Regular;
    case static_cast<std::uint64_t>(TFileKind::CharacterDevice):
      return TFileKind::CharacterDevice;
    case static_cast<std::uint64_t>(TFileKind::Other):
      return TFileKind::Other;
    default:
      return TFileKind::Unknown;
  }
}

}  // namespace

static_assert(sizeof(TFileHandle) == 8, "the handle holds the file's kind beside the descriptor");

int WriteAllToDescriptor(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = systemCalls.Write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (written == 0) {
      return EIO;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

int TPosixFileApi::CreateAlways(const std::string& fileName, TFileHandle& handle) {
  // The system would stop the name at the NUL and so write to another file.
  if (fileName.find('\0') != std::string::npos) {
    return errorcode::InvalidName;
  }
  bool created = false;
  const int fd = OpenForWriting(fileName.c_str(), created);
  if (fd < 0) {
    return ErrorCodeOfErrno(errno);
  }
  return AdoptOpenedFile(fd, created, false, AT_FDCWD, fileName.c_str(), handle);
}

int WriterOpenFlags() {
  return WriteFlags;
}

int AdoptOpenedFile(int fd, bool created, bool soleName, int folderFd, const char* name,
                    TFileHandle& handle) {
  struct stat status;
  int code = systemCalls.Fstat(fd, &status) != 0 ? ErrorCodeOfErrno(errno) : 0;
  if (code == 0 && soleName && (!S_ISREG(status.st_mode) || status.st_nlink > 1)) {
    code = errorcode::AccessDenied;
  }
  // Writes to a regular file never wait on O_NONBLOCK, so only pipes and devices need it
  // cleared; a run saves the two calls for the common case.
  if (code == 0 && !S_ISREG(status.st_mode)) {
    code = ClearNonBlocking(fd);
  }
  if (code == 0) {
    code = TakeOverRegularFile(fd, status.st_mode);
  }
  if (code != 0) {
    systemCalls.Close(fd);
    // A refused lock means another writer opened our new file already; it is theirs now.
    if (created && code != errorcode::SharingViolation) {
      systemCalls.Unlinkat(folderFd, name, 0);
    }
    return code;
  }
  handle = HandleOf(fd, KindOfMode(status.st_mode));
  return 0;
}

bool TPosixFileApi::IsCharacterDevice(TFileHandle handle) {
  const TFileKind kind = KindOf(handle);
  if (kind != TFileKind::Unknown) {
    return kind == TFileKind::CharacterDevice;
  }
  struct stat status;
  return systemCalls.Fstat(DescriptorOf(handle), &status) == 0 && S_ISCHR(status.st_mode);
}

int TPosixFileApi::Write(TFileHandle handle, const char* data, std::size_t size) {
  const int fd = DescriptorOf(handle);
  // Only pipes and sockets raise SIGPIPE; blocking it costs three system calls per write,
  // which the regular files and devices opened here are spared.
  const TFileKind kind = KindOf(handle);
  int error;
  if (kind == TFileKind::Regular || kind == TFileKind::CharacterDevice) {
    error = WriteAllToDescriptor(fd, data, size);
  } else {
    TSigpipeBlock sigpipeBlock;
    error = WriteAllToDescriptor(fd, data, size);
    if (error == EPIPE) {
      sigpipeBlock.NoteBrokenPipe();
    }
  }
  return error == 0 ? 0 : ErrorCodeOfErrno(error);
}

int TPosixFileApi::Close(TFileHandle handle) {
  if (systemCalls.Close(DescriptorOf(handle)) != 0 && errno != EINTR) {
    return ErrorCodeOfErrno(errno);
  }
  return 0;
}

TFilePlace TPosixFileApi::PlaceOf(const std::string& fileName) {
  TFilePlace place;
  const std::size_t slash = fileName.rfind('/');
  place.Name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  std::string folder =
      slash == std::string::npos ? "." : fileName.substr(0, slash == 0 ? 1 : slash);
  if (fileName.find('\0') != std::string::npos) {
    return place;
  }
  if (char* resolved = ::realpath(folder.c_str(), nullptr)) {
    place.Folder = resolved;
    std::free(resolved);
  } else if (folder.front() == '/') {
    place.Folder = folder;
  } else if (char* current = ::getcwd(nullptr, 0)) {
    place.Folder = std::string(current) + (folder == "." ? "" : "/" + folder);
    std::free(current);
  }
  struct stat status;
  place.Exists = ::stat(fileName.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  return place;
}

TFileApi& SystemFileApi() {
  static TPosixFileApi api;
  return api;
}

int DuplicateStandardOutput(TFileHandle& handle) {
#if defined(__EMSCRIPTEN__)
  // Emscripten's dup opens the stream's path once more, and under Node the standard output has
  // none; the machine's /dev/stdout is the same copy.
  const int fd = systemCalls.Open("/dev/stdout", O_WRONLY | O_CLOEXEC | O_NOCTTY, 0);
#else
  const int fd = systemCalls.FcntlNumber(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
#endif
  if (fd < 0) {
    return ErrorCodeOfErrno(errno);
  }
  // A bare descriptor: its kind is asked when needed, and its writes are guarded against
  // SIGPIPE, as the standard output is often a pipe.
  handle = static_cast<TFileHandle>(fd);
  return 0;
}

}  // namespace drahtolin
