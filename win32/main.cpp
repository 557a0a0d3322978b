// drahtolin.exe: the main window on the Win32 backend, a GUI program without a console.
#include <exception>

#include "controls/Application.h"
#include "mainform/Unit1.h"
#include "win32/Win32Backend.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  try {
    drahtolin::win32::TWin32Backend backend(instance, showCommand);
    drahtolin::TApplication Application(backend);
    Application.Title = "Drahtolin";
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
