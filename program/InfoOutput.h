#pragma once

#include <string>

#include "text/TextOutput.h"

namespace drahtolin {

// Writes the text of --help or --version to out and answers the exit status: 0 when all of it
// was written, FileError with a line on err when not (a full disk, a closed stream), so that
// a script learns that it got no or half a text.
int WriteInfoText(const std::string& program, const std::string& text, TTextOutput& out,
                  TTextOutput& err);
// What --version prints: the program's name and the project's version, one line.
std::string VersionText(const std::string& program);

}  // namespace drahtolin
