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
  Count
};

inline const char* NameOf(TCall call) {
  static const char* const names[] = {"open",       "fstat",  "fcntl(lock)", "fcntl", "ftruncate",
                                      "write",      "close",  "unlinkat",    "lstat", "access",
                                      "readlinkat", "getcwd", "fopen"};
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
