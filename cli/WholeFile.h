#pragma once

#include <string>

namespace drahtolin {

// Reads the whole file of that name (UTF-8) into bytes through the system's own calls;
// answers false when it cannot be opened or read, a folder among them. One implementation per
// platform (WholeFilePosix.cpp, WholeFileWin32.cpp).
bool ReadWholeFile(const std::string& name, std::string& bytes);

}  // namespace drahtolin
