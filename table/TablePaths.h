#pragma once

#include <string>

namespace drahtolin {

// Whether a name from a table leads out of the table's folder by its text: absolute ("/x",
// "\\x"), with a drive letter ("C:x"), or climbing above the folder through "..". Both "/" and
// "\\" separate here on every platform, so that a table is judged alike wherever it is run.
// Subfolders are fine, and so is "a/../b"; where the name leads after its links is judged
// where it is opened.
bool LeavesTableFolder(const std::string& name);

// The folder of a table given by its path: "" when the path names no folder.
std::string FolderOfTable(const std::string& tablePath);

// Whether a name's last component is one of the device names that Windows keeps in every
// folder (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9), in any case, with or without an
// extension and trailing dots or blanks: a file of that name writes to the device. Refused
// in a table on every platform, so that a table is judged alike wherever it is run.
bool IsDeviceName(const std::string& name);

// Whether c separates the components of a path on this platform.
bool IsPathSeparator(char c);

}  // namespace drahtolin
