#pragma once

#include <string>

#include "controls/Backend.h"

class QWidget;

namespace drahtolin::qt {

// The save-file dialog with the given settings, modal over its owner; true when the user
// confirmed a file, whose full path is then in fileName. It opens with the path fileName
// holds, nothing when that is empty.
bool ExecuteQtSaveDialog(QWidget* owner, const TSaveDialogSettings& settings,
                         std::string& fileName);

}  // namespace drahtolin::qt
