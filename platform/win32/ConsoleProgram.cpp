// drahtolin-cli on Windows.
//
// The arguments are read as UTF-16 (GetCommandLineW, CommandLineToArgvW) and turned into
// UTF-8, the encoding of every string inside Drahtolin; the file writer turns a name into the
// ANSI code page only at CreateFileA. The ANSI arguments of main() would have lost every
// character outside the code page already, replaced by "?" or by a "best fit" ("Ω" becomes
// "O"), so a file of another name would be written; read as UTF-16, such a name reaches the
// writer whole, and the writer refuses it (E/A-Fehler 123) instead. Names in the code page,
// such as "Süd.qvlobj", work as they are.
//
// Messages are UTF-8 too and reach a console through WriteConsoleW, which shows them
// whatever the console's code page; redirected, they are written as UTF-8.
#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/ConsoleProgram.h"
#include "cli/RunCli.h"
#include "platform/win32/CodePages.h"
#include "platform/win32/StandardStream.h"

namespace drahtolin {

namespace {

// The program's arguments as UTF-8, its name first; nothing when one is not valid UTF-16.
std::optional<std::vector<std::string>> CommandLineArguments(TTextOutput& err) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) {
    err.Write("drahtolin-cli: die Befehlszeile ist nicht lesbar\n");
    return std::nullopt;
  }
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) {
    std::optional<std::string> argument = Utf16ToUtf8(wide[i]);
    if (!argument) {
      err.Write("drahtolin-cli: Argument " + std::to_string(i) +
                " ist kein gültiger Unicode-Text\n");
      ::LocalFree(wide);
      return std::nullopt;
    }
    arguments.push_back(std::move(*argument));
  }
  ::LocalFree(wide);
  return arguments;
}

}  // namespace

int RunConsoleProgram(int, char**) {
  TWin32StandardStream out(::GetStdHandle(STD_OUTPUT_HANDLE));
  TWin32StandardStream err(::GetStdHandle(STD_ERROR_HANDLE));
  std::optional<std::vector<std::string>> arguments = CommandLineArguments(err);
  if (!arguments) {
    return cliexit::UsageError;
  }
  std::vector<char*> argv;
  for (std::string& argument : *arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  return RunCli(static_cast<int>(arguments->size()), argv.data(), out, err, err.IsConsole());
}

}  // namespace drahtolin
