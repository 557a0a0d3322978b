#pragma once

#include "text/TextOutput.h"

namespace drahtolin {

// The exit statuses of drahtolin-cli.
namespace cliexit {
constexpr int Written = 0;
constexpr int InputRejected = 1;
constexpr int ConversionError = 2;
constexpr int FileError = 3;
constexpr int ArithmeticError = 4;
constexpr int UsageError = 64;
constexpr int TableUnusable = 65;
constexpr int TableUnreadable = 66;
constexpr int InternalError = 70;
}  // namespace cliexit

// The whole command-line generator: parses argv, runs the generate command with a console
// host and answers the exit status. Writes to out only for --help and --version, and the object
// file for --output=-; every message goes to err. Raises nothing.
int RunCli(int argc, char** argv, TTextOutput& out, TTextOutput& err);
// The same; errIsTerminal tells whether err shows on a terminal, where a long table shows how
// far it has got.
int RunCli(int argc, char** argv, TTextOutput& out, TTextOutput& err, bool errIsTerminal);

}  // namespace drahtolin
