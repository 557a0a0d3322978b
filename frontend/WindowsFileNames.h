#pragma once

#include <string>

namespace drahtolin {

// The error number that Windows' CreateFile answers for a file name given without a folder,
// as a backend without folders of its own (the browser's downloads) must refuse it: 0 for a
// name Windows would create, 3 for a name that names a folder or none at all, 123 for a
// character no Windows name may hold (< > : " / | ? *, control characters, a NUL, bytes that
// are no UTF-8), 206 for more than 255 UTF-16 units.
int WindowsFileNameError(const std::string& name);

}  // namespace drahtolin
