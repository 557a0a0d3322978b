#pragma once

#include <string>

#include "controls/Backend.h"
#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

// The common save-file dialog (GetSaveFileNameA) with the layer's settings, modal to owner.
// True when the user confirmed a file; fileName then holds its full path. It opens with the
// path fileName holds. The process's current directory is left where the dialog puts it.
bool ExecuteWin32SaveDialog(HWND owner, const TSaveDialogSettings& settings, std::string& fileName);

}  // namespace drahtolin::win32
