#pragma once

#include <string>

namespace drahtolin {

// Whether a name from a table leads out of the table's folder: absolute ("/x", "\x"), with a
// drive letter ("C:x"), or climbing above the folder through "..". Both "/" and "\" separate
// here on every platform, so that a table is judged alike wherever it is run. Subfolders are
// fine, and so is "a/../b". Purely lexical; where the name leads after its links is judged
// by the targets' check.
bool LeavesTableFolder(const std::string& name);

// The name the writer opens for a table's name: a relative name below the table's folder
// ("" for the current folder), an absolute one unchanged.
std::string ResolveInTableFolder(const std::string& folder, const std::string& name);

// The folder of a table given by its path: "" when the path names no folder.
std::string FolderOfTable(const std::string& tablePath);

// Two names are the same target when these keys are equal: the path made absolute against
// currentFolder, with "." and empty components dropped and ".." resolved, so "./d.qvlobj"
// and "d.qvlobj" give one key.
std::string TargetKey(const std::string& path, const std::string& currentFolder);

// Whether a name's last component is one of the device names that Windows keeps in every
// folder (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9), in any case, with or without an
// extension and trailing dots or blanks: a file of that name writes to the device. Refused
// in a table on every platform, so that a table is judged alike wherever it is run.
bool IsDeviceName(const std::string& name);

// Whether c separates the components of a path on this platform.
bool IsPathSeparator(char c);

}  // namespace drahtolin
