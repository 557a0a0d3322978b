#pragma once

#include <string>

namespace drahtolin {

// Where the installed guide lies, for the help texts: in the documentation folder of the
// installation on POSIX systems, as Anleitung.html beside the program on Windows. One
// implementation per platform (platform/<platform>/GuidePath.cpp).
std::string GuidePath();

}  // namespace drahtolin
