// drahtolin-cli on POSIX systems: the arguments and streams are UTF-8 bytes already.
#include <unistd.h>

#include <csignal>

#include "cli/ConsoleProgram.h"
#include "cli/RunCli.h"
#include "platform/posix/StandardStream.h"

namespace drahtolin {

int RunConsoleProgram(int argc, char** argv) {
  // A file size limit (ulimit -f) would end the process at the first write past it, with no
  // message and the file cut short; ignored, the write fails with EFBIG and the run reports it.
  std::signal(SIGXFSZ, SIG_IGN);
  TPosixStandardStream out(STDOUT_FILENO);
  TPosixStandardStream err(STDERR_FILENO);
  return RunCli(argc, argv, out, err, ::isatty(STDERR_FILENO) != 0);
}

}  // namespace drahtolin
