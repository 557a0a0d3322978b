#pragma once

#include <mutex>
#include <unordered_set>

#include "objectfile/FileApi.h"

namespace drahtolin {

// The writer's system calls on POSIX. Open takes an advisory exclusive lock on a regular file
// (an open-file-description lock, so two writers in one process exclude each other too), which
// keeps a second writer out while readers go on reading.
class TPosixFileApi final : public TFileApi {
 public:
  int CreateAlways(const std::string& fileName, TFileHandle& handle) override;
  bool IsCharacterDevice(TFileHandle handle) override;
  int Write(TFileHandle handle, const char* data, std::size_t size) override;
  int Close(TFileHandle handle) override;

 private:
  // Handles opened here on regular files or devices, whose writes cannot raise SIGPIPE.
  // Blocking the signal costs three system calls per write, which these are spared; any
  // other handle (a pipe, a socket, one not opened here) is written with SIGPIPE blocked.
  bool CanBreakPipe(int fd);
  std::mutex quietHandlesMutex_;
  std::unordered_set<int> quietHandles_;
};

// The error number that the messages table knows for a POSIX errno value.
int ErrorCodeOfErrno(int posixError);

}  // namespace drahtolin
