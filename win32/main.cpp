// drahtolin.exe: the main window on the Win32 backend, a GUI program without a console.
#include <windows.h>

#include <shellapi.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "controls/Application.h"
#include "generator/DecimalSeparator.h"
#include "mainform/Unit1.h"
#include "platform/win32/CodePages.h"
#include "platform/win32/StandardStream.h"
#include "program/InfoOutput.h"
#include "program/WindowProgramInfo.h"
#include "win32/StartFolder.h"
#include "win32/Win32Backend.h"

namespace {

// The arguments after the program's name, as UTF-8; one that is not valid UTF-16 is left out,
// as it cannot be --help or --version.
std::vector<std::string> ProgramArguments() {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) {
    return arguments;
  }
  for (int i = 1; i < count; ++i) {
    if (std::optional<std::string> argument = drahtolin::Utf16ToUtf8(wide[i])) {
      arguments.push_back(std::move(*argument));
    }
  }
  ::LocalFree(wide);
  return arguments;
}

bool IsHandle(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Where --help and --version go: the standard output when it is redirected to a file or a
// pipe; else the console the program was started from, which a GUI program joins, having
// none of its own (written to as they came from cmd, the standard handles showed nothing in
// its window); else a device it was given, such as NUL. Nothing when there is none of them.
HANDLE InfoOutput() {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  const DWORD type = IsHandle(output) ? ::GetFileType(output) : FILE_TYPE_UNKNOWN;
  if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) {
    return output;
  }
  if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (IsHandle(console)) {
      return console;
    }
  }
  return type == FILE_TYPE_CHAR ? output : nullptr;
}

// --help and --version answer as drahtolin-cli does, in a console or redirected, and started
// from the Explorer, with no console, in a message box.
std::optional<int> AnswerInfoOption() {
  drahtolin::TStringOutput text;
  drahtolin::TStringOutput unused;
  const std::optional<int> answered =
      drahtolin::AnswerWindowProgramInfo(ProgramArguments(), text, unused);
  if (!answered) {
    return std::nullopt;
  }
  const HANDLE output = InfoOutput();
  if (output == nullptr) {
    const std::optional<std::wstring> wide = drahtolin::Utf8ToUtf16(text.Text());
    ::MessageBoxW(nullptr, wide ? wide->c_str() : L"", L"Drahtolin", MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  drahtolin::TWin32StandardStream out(output);
  drahtolin::TWin32StandardStream err(
      output != ::GetStdHandle(STD_OUTPUT_HANDLE) || !IsHandle(error) ? output : error);
  return drahtolin::WriteInfoText("drahtolin", text.Text(), out, err);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  if (const std::optional<int> status = AnswerInfoOption()) {
    return *status;
  }
  drahtolin::win32::SettleStartFolder();
  try {
    drahtolin::win32::TWin32Backend backend(instance, showCommand);
    drahtolin::TApplication Application(backend);
    Application.Title = "Drahtolin";
    Application.OnSettingsChange = [] { drahtolin::AdoptRegionalSettings(); };
    try {
      Application.CreateForm(drahtolin::Form1);
    } catch (const std::exception& error) {
      Application.ShowException(error.what());
      return 1;
    }
    return Application.Run();
  } catch (const std::exception& error) {
    // Not even the window classes could be made: there is no application to show it with.
    MessageBoxA(nullptr, error.what(), "Drahtolin", MB_OK | MB_ICONERROR);
    return 1;
  }
}
