/*
 * Reads a file block by block with the POSIX calls and hands the bytes over only once the end is
 * reached.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "cli/WholeFile.h"

namespace drahtolin {

bool ReadWholeFile(const std::string& name, std::string& bytes) {
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    return false;
  }
  std::string read;
  char block[65536];
  bool complete = false;
  while (true) {
    const ssize_t got = ::read(descriptor, block, sizeof block);
    // A signal can interrupt the call before it has read anything, so it is simply repeated.
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      // A folder opens, and its first read fails with EISDIR.
      complete = got == 0;
      break;
    }
    read.append(block, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  // After a failure the caller's bytes keep their earlier content.
  if (complete) {
    bytes = std::move(read);
  }
  return complete;
}

}  // namespace drahtolin
