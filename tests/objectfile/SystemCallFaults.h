#pragma once

// Faults planted in the POSIX system-call table for the length of a test: the Nth call of one
// kind fails with a chosen errno, comes back interrupted (EINTR) or, for a write, short.
#include <array>
#include <cerrno>
#include <cstddef>

#include "platform/posix/SystemCalls.h"

namespace drahtolin {

enum class TCall {
  Open,
  Fstat,
  FcntlLock,
  FcntlNumber,
  Ftruncate,
  Write,
  Close,
  Unlinkat,
  Lstat,
  Access,
  Readlinkat,
  Getcwd,
  Fopen,
  Openat,
  Openat2,
  Fstatat,
  Faccessat,
  Fpathconf,
  Stat,
  Read,
  Lseek,
  Mkstemp,
  Fopencookie,
  Count
};

inline const char* NameOf(TCall call) {
  static const char* const names[] = {
      "open",  "fstat",    "fcntl(lock)", "fcntl",   "ftruncate",  "write",
      "close", "unlinkat", "lstat",       "access",  "readlinkat", "getcwd",
      "fopen", "openat",   "openat2",     "fstatat", "faccessat",  "fpathconf",
      "stat",  "read",     "lseek",       "mkstemp", "fopencookie"};
  return names[static_cast<std::size_t>(call)];
}

// What the planted call does instead of its work: fail with Error, or (Error 0) write only
// the first half of its bytes, at least one.
struct TFault {
  TCall Call;
  int Nth;  // counted from 1, among the calls of its kind since the plant
  int Error;
};

// Plants one fault and counts every call; takes the fault out again on destruction.
class TPlantedFault {
 public:
  explicit TPlantedFault(TFault fault) {
    fault_ = fault;
    counts_ = {};
    systemCalls.Open = [](const char* path, int flags, mode_t mode) {
      return Fails(TCall::Open) ? -1 : libraryCalls.Open(path, flags, mode);
    };
    systemCalls.Fstat = [](int fd, struct stat* status) {
      return Fails(TCall::Fstat) ? -1 : libraryCalls.Fstat(fd, status);
    };
    systemCalls.FcntlLock = [](int fd, int command, struct flock* lock) {
      return Fails(TCall::FcntlLock) ? -1 : libraryCalls.FcntlLock(fd, command, lock);
    };
    systemCalls.FcntlNumber = [](int fd, int command, int argument) {
      return Fails(TCall::FcntlNumber) ? -1 : libraryCalls.FcntlNumber(fd, command, argument);
    };
    systemCalls.Ftruncate = [](int fd, off_t length) {
      return Fails(TCall::Ftruncate) ? -1 : libraryCalls.Ftruncate(fd, length);
    };
    systemCalls.Write = [](int fd, const void* data, size_t size) -> ssize_t {
      if (!IsPlanted(TCall::Write)) {
        return libraryCalls.Write(fd, data, size);
      }
      if (fault_.Error == 0) {
        return libraryCalls.Write(fd, data, size > 1 ? size / 2 : size);
      }
      errno = fault_.Error;
      return -1;
    };
    systemCalls.Close = [](int fd) {
      if (Fails(TCall::Close)) {
        // close releases the descriptor whatever it answers, as Linux does.
        libraryCalls.Close(fd);
        return -1;
      }
      return libraryCalls.Close(fd);
    };
    systemCalls.Unlinkat = [](int folderFd, const char* path, int flags) {
      return Fails(TCall::Unlinkat) ? -1 : libraryCalls.Unlinkat(folderFd, path, flags);
    };
    systemCalls.Lstat = [](const char* path, struct stat* status) {
      return Fails(TCall::Lstat) ? -1 : libraryCalls.Lstat(path, status);
    };
    systemCalls.Access = [](const char* path, int mode) {
      return Fails(TCall::Access) ? -1 : libraryCalls.Access(path, mode);
    };
    systemCalls.Readlinkat = [](int folderFd, const char* path, char* buffer,
                                size_t size) -> ssize_t {
      return Fails(TCall::Readlinkat) ? -1 : libraryCalls.Readlinkat(folderFd, path, buffer, size);
    };
    systemCalls.Getcwd = [](char* buffer, size_t size) -> char* {
      return Fails(TCall::Getcwd) ? nullptr : libraryCalls.Getcwd(buffer, size);
    };
    systemCalls.Fopen = [](const char* path, const char* mode) -> std::FILE* {
      return Fails(TCall::Fopen) ? nullptr : libraryCalls.Fopen(path, mode);
    };
    systemCalls.Openat = [](int folderFd, const char* path, int flags, mode_t mode) {
      return Fails(TCall::Openat) ? -1 : libraryCalls.Openat(folderFd, path, flags, mode);
    };
    systemCalls.Openat2 = [](int folderFd, const char* path, void* how, size_t size) -> long {
      return Fails(TCall::Openat2) ? -1 : libraryCalls.Openat2(folderFd, path, how, size);
    };
    systemCalls.Fstatat = [](int folderFd, const char* path, struct stat* status, int flags) {
      return Fails(TCall::Fstatat) ? -1 : libraryCalls.Fstatat(folderFd, path, status, flags);
    };
    systemCalls.Faccessat = [](int folderFd, const char* path, int mode, int flags) {
      return Fails(TCall::Faccessat) ? -1 : libraryCalls.Faccessat(folderFd, path, mode, flags);
    };
    systemCalls.Fpathconf = [](int fd, int name) -> long {
      return Fails(TCall::Fpathconf) ? -1 : libraryCalls.Fpathconf(fd, name);
    };
    systemCalls.Stat = [](const char* path, struct stat* status) {
      return Fails(TCall::Stat) ? -1 : libraryCalls.Stat(path, status);
    };
    systemCalls.Read = [](int fd, void* data, size_t size) -> ssize_t {
      return Fails(TCall::Read) ? -1 : libraryCalls.Read(fd, data, size);
    };
    systemCalls.Lseek = [](int fd, off_t offset, int whence) -> off_t {
      return Fails(TCall::Lseek) ? -1 : libraryCalls.Lseek(fd, offset, whence);
    };
    systemCalls.Mkstemp = [](char* pattern) {
      return Fails(TCall::Mkstemp) ? -1 : libraryCalls.Mkstemp(pattern);
    };
    systemCalls.Fopencookie = [](void* cookie, const char* mode,
                                 cookie_io_functions_t functions) -> std::FILE* {
      return Fails(TCall::Fopencookie) ? nullptr
                                       : libraryCalls.Fopencookie(cookie, mode, functions);
    };
  }
  ~TPlantedFault() { systemCalls = libraryCalls; }
  TPlantedFault(const TPlantedFault&) = delete;
  TPlantedFault& operator=(const TPlantedFault&) = delete;

  // The calls of a kind made since the plant.
  static int Count(TCall call) { return counts_[static_cast<std::size_t>(call)]; }

 private:
  // Counts the call; whether it is the planted one.
  static bool IsPlanted(TCall call) {
    const int nth = ++counts_[static_cast<std::size_t>(call)];
    return call == fault_.Call && nth == fault_.Nth;
  }
  // Counts the call; true, with errno set, when it is to fail.
  static bool Fails(TCall call) {
    if (!IsPlanted(call)) {
      return false;
    }
    errno = fault_.Error;
    return true;
  }

  static inline TFault fault_{TCall::Count, 0, 0};
  static inline std::array<int, static_cast<std::size_t>(TCall::Count)> counts_{};
};

}  // namespace drahtolin
