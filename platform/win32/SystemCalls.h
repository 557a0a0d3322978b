#pragma once

#include <windows.h>

namespace drahtolin {

// The writer's Windows calls, each through one entry of this table, as SQLite's go through
// its VFS's: a test replaces an entry to make the Nth call fail with the error it chooses or a
// write come back short. The entries start as the system's own calls.
struct TSystemCalls {
  decltype(&::CreateFileA) CreateFileA;
  decltype(&::GetFileType) GetFileType;
  decltype(&::WriteFile) WriteFile;
  decltype(&::CloseHandle) CloseHandle;
};

// The table in force.
extern TSystemCalls systemCalls;
// The system's own calls, for a test to call through and to put back.
extern const TSystemCalls libraryCalls;

}  // namespace drahtolin
