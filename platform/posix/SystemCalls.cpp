// The C library's calls behind the seam, wrapped where the library's own are variadic (open,
// fcntl) or the standard library's.
#include "platform/posix/SystemCalls.h"

namespace drahtolin {

namespace {

int LibraryOpen(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

int LibraryFcntlLock(int fd, int command, struct flock* lock) {
  return ::fcntl(fd, command, lock);
}

int LibraryFcntlNumber(int fd, int command, int argument) {
  return ::fcntl(fd, command, argument);
}

std::FILE* LibraryFopen(const char* path, const char* mode) {
  return std::fopen(path, mode);
}

// A constant, so that the table in force is set before any constructor runs.
constexpr TSystemCalls LibraryCallTable = {
    LibraryOpen, ::fstat, LibraryFcntlLock, LibraryFcntlNumber, ::ftruncate, ::write,      ::close,
    ::unlinkat,  ::lstat, ::access,         ::readlinkat,       ::getcwd,    LibraryFopen,
};

}  // namespace

const TSystemCalls libraryCalls = LibraryCallTable;
constinit TSystemCalls systemCalls = LibraryCallTable;

}  // namespace drahtolin
