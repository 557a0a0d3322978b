/*
 * Judges and rewrites path names purely as text; nothing here asks the file system. Names taken
 * from a table are tested with both slashes as separators on every platform, while paths that are
 * joined, cut or compared use the platform's own separator. Components does the splitting for both
 * kinds and takes the separator test as a parameter.
 */
#include "table/TablePaths.h"

#include <string_view>
#include <vector>

namespace drahtolin {

namespace {

bool IsAnySeparator(char c) {
  return c == '/' || c == '\\';
}

// The separators of this platform's paths.
bool IsSeparator(char c) {
#ifdef _WIN32
  return IsAnySeparator(c);
#else
  return c == '/';
#endif
}

bool HasDriveLetter(const std::string& name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

bool IsAbsoluteHere(const std::string& name) {
#ifdef _WIN32
  return !name.empty() && (IsSeparator(name[0]) || HasDriveLetter(name));
#else
  return !name.empty() && name[0] == '/';
#endif
}

// Empty pieces are dropped, so "a//b/" gives "a" and "b". The views point into path, whose text
// must outlive them.
template <typename TIsSeparator>
std::vector<std::string_view> Components(std::string_view path, TIsSeparator isSeparator) {
  std::vector<std::string_view> components;
  std::size_t start = 0;
  // Runs one step past the last character so that the final component is closed too.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || isSeparator(path[i])) {
      if (i > start) {
        components.push_back(path.substr(start, i - start));
      }
      start = i + 1;
    }
  }
  return components;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

}  // namespace

bool IsPathSeparator(char c) {
  return IsSeparator(c);
}

bool IsDeviceName(const std::string& name) {
  std::size_t begin = name.size();
  while (begin > 0 && !IsAnySeparator(name[begin - 1])) {
    --begin;
  }
  // The stem: up to the first dot, without the blanks Windows drops before one.
  std::string stem;
  // Stopping at the first dot makes "x/aux.tar.gz" give "AUX", and "nul .txt" gives "NUL" once the
  // blank is dropped.
  for (std::size_t i = begin; i < name.size() && name[i] != '.'; ++i) {
    stem += Upper(name[i]);
  }
  while (!stem.empty() && stem.back() == ' ') {
    stem.pop_back();
  }
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") {
    return true;
  }
  // Exactly one digit from 1 to 9 counts, so COM0 and COM10 are ordinary names.
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

bool LeavesTableFolder(const std::string& name) {
  if (name.empty()) {
    return false;
  }
  if (IsAnySeparator(name[0]) || HasDriveLetter(name)) {
    return true;
  }
  int depth = 0;
  for (const std::string_view component : Components(name, IsAnySeparator)) {
    if (component == "..") {
      // Tested at each step, not at the end: "../a" finishes at depth 0 but has already been above
      // the folder.
      if (--depth < 0) {
        return true;
      }
    } else if (component != ".") {
      ++depth;
    }
  }
  return false;
}

std::string ResolveInTableFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || IsAbsoluteHere(name)) {
    return name;
  }
  return IsSeparator(folder.back()) ? folder + name : folder + '/' + name;
}

std::string FolderOfTable(const std::string& tablePath) {
  std::size_t end = tablePath.size();
  while (end > 0 && !IsSeparator(tablePath[end - 1])) {
    --end;
  }
  if (end == 0) {
    return "";
  }
  // "/t.csv" lies in the root folder, which keeps its separator.
  std::size_t folderEnd = end;
  // "data//t.csv" gives "data"; stopping at 1 leaves "/" for "/t.csv".
  while (folderEnd > 1 && IsSeparator(tablePath[folderEnd - 1])) {
    --folderEnd;
  }
  return tablePath.substr(0, folderEnd);
}

std::string TargetKey(const std::string& path, const std::string& currentFolder) {
  const std::string absolute = IsAbsoluteHere(path) ? path : currentFolder + '/' + path;
  std::vector<std::string_view> kept;
  for (const std::string_view component : Components(absolute, IsSeparator)) {
    if (component == "..") {
      // A ".." at the root has nothing to remove and is dropped, so "/../x" gives "/x". With
      // current folder "/w", "a/../b" gives "/w/b".
      if (!kept.empty()) {
        kept.pop_back();
      }
    } else if (component != ".") {
      kept.push_back(component);
    }
  }
  std::string key;
  for (const std::string_view component : kept) {
    key += '/';
    key += component;
  }
#ifdef _WIN32
  // Windows file names do not tell case apart.
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c + ('a' - 'A'));
    }
  }
#endif
  return key;
}

}  // namespace drahtolin
