#pragma once

#include <functional>
#include <optional>
#include <string>

#include "controls/Backend.h"

class QWidget;

namespace drahtolin::qt {

// The save-file dialog with the given settings, modal over its owner; true when the user
// confirmed a file, whose full path is then in fileName. It opens with the path fileName
// holds, nothing when that is empty.
bool ExecuteQtSaveDialog(QWidget* owner, const TSaveDialogSettings& settings,
                         std::string& fileName);

// A seam for tests, in the dialog itself: while an answerer is set, no dialog is shown; it
// is handed the path the dialog would open with and answers as the user would (a path
// confirms it, nothing cancels). Empty: shown.
using TQtSaveDialogAnswerer = std::function<std::optional<std::string>(const std::string&)>;
void AnswerQtSaveDialogsWith(TQtSaveDialogAnswerer answerer);

}  // namespace drahtolin::qt
