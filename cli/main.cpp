/*
 * Runs the command line on the standard streams and tells RunCli whether descriptor 2, standard
 * error, is a terminal.
 */
#include <iostream>

#include "cli/RunCli.h"

#ifdef _WIN32
#include <io.h>
#define DRAHTOLIN_ISATTY _isatty
#else
#include <unistd.h>
#define DRAHTOLIN_ISATTY isatty
#endif

int main(int argc, char** argv) {
  const bool errIsTerminal = DRAHTOLIN_ISATTY(2) != 0;
  return drahtolin::RunCli(argc, argv, std::cout, std::cerr, errIsTerminal);
}
