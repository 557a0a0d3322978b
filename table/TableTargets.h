#pragma once

#include <string>

#include "table/TableFileSystem.h"

namespace drahtolin {

// Where a name leads: the absolute path with "." and ".." resolved and every symbolic link of
// its existing parts followed (the last part too), and what is there. Error is the writer's
// error number for a name that cannot lead anywhere (a loop of links), else 0.
struct TTarget {
  std::string Path;
  TFileEntry Entry;
  int Error = 0;
  // The name itself is a symbolic link to nothing, which the writer never follows to create
  // its target.
  bool Dangling = false;
};

// Whether path is absolute ("/x"; on Windows also "C:\\x", "\\\\server\\share\\x").
bool IsAbsolutePath(const std::string& path);

// path made absolute against folder (itself absolute), purely by its text.
std::string AbsolutePath(const std::string& folder, const std::string& path);

TTarget ResolveTarget(TTableFileSystem& fileSystem, const std::string& absolutePath);

// Whether two names, relative to the current folder, reach one file: by the file's ID where
// it exists ("-" for the standard output), else by the key of their resolved paths.
bool SameTarget(TTableFileSystem& fileSystem, const std::string& first, const std::string& second);

// Whether the key of a path lies inside the key of a folder, or is the folder.
bool KeyIsInside(const std::string& key, const std::string& folderKey);

// The error number that creating the file named name (as the row gives it) at target would
// meet, 0 for none: a NUL character (123), a dangling link or a folder that does not exist or is no
// folder (3), a name that is a folder, a file or folder that this process may not write (5).
// folderOf answers what is at a folder; the caller may cache it.
template <typename TLookFolder>
int CreateErrorOf(const std::string& name, const TTarget& target, TLookFolder lookFolder);

}  // namespace drahtolin

#include "table/TableTargets.inl"
