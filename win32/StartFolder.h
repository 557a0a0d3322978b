#pragma once

#include <string>

namespace drahtolin::win32 {

// Where a file name without a folder (the default "QTW.qvlobj") is written: the current
// folder, unless the program was started in its own install folder (its shortcuts start it
// there) or in a folder that is missing or refuses new files; then the user's Documents folder
// as the system knows it (FOLDERID_Documents, which follows a move, by OneDrive for one).
// Answers the folder the program works in from now on; where even Documents cannot be
// reached, the current folder stays.
std::wstring SettleStartFolder();

// The same, for the folder given as the current one: a test plants one that is gone, since
// the system keeps the current folder itself from being removed.
std::wstring SettleStartFolderFrom(const std::wstring& current);

}  // namespace drahtolin::win32
