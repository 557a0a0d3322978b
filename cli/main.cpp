#include <csignal>
#include <iostream>

#include "cli/RunCli.h"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // A file size limit (ulimit -f) would end the process at the first write past it, with no
  // message and the file cut short; ignored, the write fails with EFBIG and the run reports it.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  return drahtolin::RunCli(argc, argv, std::cout, std::cerr);
}
