#pragma once

#include <string>

namespace drahtolin {

// The error number that Windows' CreateFile answers for a file name given without a folder,
// as a backend without folders of its own (the browser's downloads) must refuse it: 0 for a
// name Windows would create, 3 for a name that names a folder or none at all, 123 for a
// character no Windows name may hold (< > : " / | ? *, control characters, a NUL, bytes that
// are no UTF-8), 206 for more than 255 UTF-16 units, 5 for a name of dots and spaces only
// (Windows drops them at the end, and what is left names the current folder).
int WindowsFileNameError(const std::string& name);

// The name Windows creates for a name it accepts: without the dots and spaces at its end.
std::string WindowsCreatedName(const std::string& name);

}  // namespace drahtolin
