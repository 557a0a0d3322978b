#pragma once

#include <optional>
#include <string>
#include <vector>

#include "text/TextOutput.h"

namespace drahtolin {

// drahtolin --help and drahtolin --version: the window program answers them on the standard
// output as drahtolin-cli does, and opens no window. Answers the exit status, or nothing when
// the arguments (after the program's name) ask for neither; a toolkit's own options pass
// through.
std::optional<int> AnswerWindowProgramInfo(const std::vector<std::string>& arguments,
                                           TTextOutput& out, TTextOutput& err);

}  // namespace drahtolin
