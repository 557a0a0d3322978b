// drahtolin-cli on POSIX systems: the arguments and streams are UTF-8 bytes already.
#include <iostream>

#include "cli/ConsoleProgram.h"
#include "cli/RunCli.h"

namespace drahtolin {

int RunConsoleProgram(int argc, char** argv) {
  return RunCli(argc, argv, std::cout, std::cerr);
}

}  // namespace drahtolin
