/*
 * Judges paths by their text alone, without touching the file system. Names written in a table are
 * split at both slashes on every platform, while the path of the table itself is split only at the
 * separators of the platform it runs on. Letters are compared as ASCII, so the locale has no
 * influence.
 */
#include "table/TablePaths.h"

#include <string_view>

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

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

}  // namespace

bool IsPathSeparator(char c) {
  return IsSeparator(c);
}

// "out\nul.txt" gives the stem "NUL" and is a device name; "COM10" has five characters and is
// none.
bool IsDeviceName(const std::string& name) {
  std::size_t begin = name.size();
  while (begin > 0 && !IsAnySeparator(name[begin - 1])) {
    --begin;
  }
  // The stem: up to the first dot, without the blanks Windows drops before one.
  std::string stem;
  for (std::size_t i = begin; i < name.size() && name[i] != '.'; ++i) {
    stem += Upper(name[i]);
  }
  while (!stem.empty() && stem.back() == ' ') {
    stem.pop_back();
  }
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") {
    return true;
  }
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
  // The depth below the table's folder after each component: "a/../b" gives 1, 0, 1 and stays
  // inside, "a/../../b" gives 1, 0, -1 and leaves.
  int depth = 0;
  std::size_t start = 0;
  // Runs one step past the last character, so that the last component is judged too.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !IsAnySeparator(name[i])) {
      continue;
    }
    const std::string_view component(name.data() + start, i - start);
    start = i + 1;
    if (component == "..") {
      if (--depth < 0) {
        return true;
      }
    } else if (!component.empty() && component != ".") {
      ++depth;
    }
  }
  return false;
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
  // Drops repeated separators as well: "a//t.csv" gives "a".
  while (folderEnd > 1 && IsSeparator(tablePath[folderEnd - 1])) {
    --folderEnd;
  }
  return tablePath.substr(0, folderEnd);
}

}  // namespace drahtolin
