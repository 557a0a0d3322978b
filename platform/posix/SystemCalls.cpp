// The C library's calls behind the seam, wrapped where the library's own are variadic (open,
// fcntl) or the standard library's.
#include "platform/posix/SystemCalls.h"

#include <cerrno>
#include <cstdlib>

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && __has_include(<linux/openat2.h>)
#include <sys/syscall.h>
#endif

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

int LibraryOpenat(int folderFd, const char* path, int flags, mode_t mode) {
  return ::openat(folderFd, path, flags, mode);
}

long LibraryOpenat2([[maybe_unused]] int folderFd, [[maybe_unused]] const char* path,
                    [[maybe_unused]] void* how, [[maybe_unused]] size_t size) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && __has_include(<linux/openat2.h>) && \
    defined(SYS_openat2)
  return ::syscall(SYS_openat2, folderFd, path, how, size);
#else
  errno = ENOSYS;
  return -1;
#endif
}

std::FILE* LibraryFopencookie(void* cookie, const char* mode, cookie_io_functions_t functions) {
  return ::fopencookie(cookie, mode, functions);
}

// A constant, so that the table in force is set before any constructor runs.
constexpr TSystemCalls LibraryCallTable = {
    LibraryOpen,
    ::fstat,
    LibraryFcntlLock,
    LibraryFcntlNumber,
    ::ftruncate,
    ::write,
    ::close,
    ::unlinkat,
    ::lstat,
    ::access,
    ::readlinkat,
    ::getcwd,
    LibraryFopen,
    LibraryOpenat,
    LibraryOpenat2,
    ::fstatat,
    ::faccessat,
    ::fpathconf,
    ::stat,
    ::read,
    ::lseek,
    ::mkstemp,
    LibraryFopencookie,
};

}  // namespace

const TSystemCalls libraryCalls = LibraryCallTable;
constinit TSystemCalls systemCalls = LibraryCallTable;

}  // namespace drahtolin
