#pragma once

#include <string>
#include <vector>

#include "cli/RunCli.h"

namespace drahtolin::testsupport {

// What one call of the command line answered and printed.
struct TCliResult {
  int Status;
  std::string Out;
  std::string Err;
};

// The command line in this process, with the program name put first.
inline TCliResult RunWith(std::vector<std::string> arguments, bool errIsTerminal = false) {
  arguments.insert(arguments.begin(), "drahtolin-cli");
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  TStringOutput out;
  TStringOutput err;
  const int status =
      RunCli(static_cast<int>(arguments.size()), argv.data(), out, err, errIsTerminal);
  return {status, out.Text(), err.Text()};
}

}  // namespace drahtolin::testsupport
