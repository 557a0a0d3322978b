#pragma once

#include "objectfile/FileApi.h"

namespace drahtolin {

// The writer's system calls on POSIX. Open takes an advisory exclusive lock on a regular file
// (an open-file-description lock, so two writers in one process exclude each other too), which
// keeps a second writer out while readers go on reading. A handle opened here carries the
// file's type above the descriptor, learnt once at creation, so that writes and the device
// question need neither a system call nor a table shared between writers.
class TPosixFileApi final : public TFileApi {
 public:
  int CreateAlways(const std::string& fileName, TFileHandle& handle) override;
  bool IsCharacterDevice(TFileHandle handle) override;
  int Write(TFileHandle handle, const char* data, std::size_t size) override;
  int Close(TFileHandle handle) override;
  // The folder as realpath(3) resolves it, else as given after the current directory.
  TFilePlace PlaceOf(const std::string& fileName) override;
};

// The flags the writer opens a name with (without creating): for writing, without blocking.
int WriterOpenFlags();

// Makes fd, just opened for writing name in the folder folderFd (AT_FDCWD for the current one),
// the writer's handle: locked and truncated if a regular file, blocking again otherwise; with
// soleName anything but a regular file of one name is refused (5). On failure fd is closed and
// a file that its open created is removed again. Answers 0 or the error number.
int AdoptOpenedFile(int fd, bool created, bool soleName, int folderFd, const char* name,
                    TFileHandle& handle);

// The error number that the messages table knows for a POSIX errno value.
int ErrorCodeOfErrno(int posixError);

// Writes all size bytes to the descriptor, going on after a write that a signal interrupted or
// cut short; answers 0 or the errno of the failure. SIGPIPE is the caller's affair.
int WriteAllToDescriptor(int fd, const char* data, std::size_t size);

}  // namespace drahtolin
