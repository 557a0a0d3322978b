#pragma once

#include "program/ExitStatus.h"
#include "text/TextOutput.h"

namespace drahtolin {

// The whole command-line generator: parses argv, runs the generate command with a console
// host and answers the exit status. Writes to out only for --help and --version, and the object
// file for --output=-; every message goes to err. Raises nothing.
int RunCli(int argc, char** argv, TTextOutput& out, TTextOutput& err);
// The same; errIsTerminal tells whether err shows on a terminal, where a long table shows how
// far it has got.
int RunCli(int argc, char** argv, TTextOutput& out, TTextOutput& err, bool errIsTerminal);

}  // namespace drahtolin
