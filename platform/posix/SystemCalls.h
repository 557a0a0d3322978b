#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>

namespace drahtolin {

// Every system call of the file API, the standard streams and the table's file system goes
// through one entry of this table, as SQLite's go through its VFS's: a test replaces an entry
// to make the Nth open fail with the error it chooses, a write come back short or a lock be
// refused, failures that /dev/full, FIFOs and ulimit cannot bring about. The entries start as
// the C library's own calls; a call through a pointer costs nothing beside the system call.
struct TSystemCalls {
  int (*Open)(const char* path, int flags, mode_t mode);
  int (*Fstat)(int fd, struct stat* status);
  // fcntl's two forms that the files use: with a lock (F_OFD_SETLK) and with a number
  // (F_GETFL, F_SETFL, F_DUPFD_CLOEXEC).
  int (*FcntlLock)(int fd, int command, struct flock* lock);
  int (*FcntlNumber)(int fd, int command, int argument);
  int (*Ftruncate)(int fd, off_t length);
  ssize_t (*Write)(int fd, const void* data, size_t size);
  int (*Close)(int fd);
  int (*Unlinkat)(int folderFd, const char* path, int flags);
  int (*Lstat)(const char* path, struct stat* status);
  int (*Access)(const char* path, int mode);
  ssize_t (*Readlinkat)(int folderFd, const char* path, char* buffer, size_t size);
  char* (*Getcwd)(char* buffer, size_t size);
  std::FILE* (*Fopen)(const char* path, const char* mode);
  // The table's own: its descriptor read and rewound, its names opened and looked at beneath
  // its folder, its spool made in the temporary folder.
  int (*Openat)(int folderFd, const char* path, int flags, mode_t mode);
  // openat2 with a struct open_how; ENOSYS where the system has none.
  long (*Openat2)(int folderFd, const char* path, void* how, size_t size);
  int (*Fstatat)(int folderFd, const char* path, struct stat* status, int flags);
  int (*Faccessat)(int folderFd, const char* path, int mode, int flags);
  long (*Fpathconf)(int fd, int name);
  int (*Stat)(const char* path, struct stat* status);
  ssize_t (*Read)(int fd, void* data, size_t size);
  off_t (*Lseek)(int fd, off_t offset, int whence);
  int (*Mkstemp)(char* pattern);
  // The spool's stream, whose reads, writes, seeks and closing are these entries' too.
  std::FILE* (*Fopencookie)(void* cookie, const char* mode, cookie_io_functions_t functions);
};

// The table in force.
extern TSystemCalls systemCalls;
// The C library's own calls, for a test to call through and to put back.
extern const TSystemCalls libraryCalls;

}  // namespace drahtolin
