/*
 * Turns file names into the places they lead to, so that two names can be compared and a name
 * tested for lying in a folder. A name is first made absolute against a folder, then walked
 * component by component from its root, with links replaced by their text. The walk asks the file
 * system about each candidate until one is missing; from there on it works on the text alone.
 * Comparisons prefer device and inode and fall back to name keys when either side has none.
 */
#include "table/TableTargets.h"

#include <deque>

namespace drahtolin {

namespace {

#ifdef _WIN32
constexpr char Separator = '\\';
#else
constexpr char Separator = '/';
#endif

// Links followed for one name before it counts as a loop, as Linux counts them.
constexpr int MaxLinks = 40;
constexpr int LinkLoopError = 1921;

// The root of an absolute path with its separator: "/", "\", "C:\", "\\server\share\" on
// Windows ("" for a relative one).
std::string RootOf(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') {
    return path.substr(0, 2) + Separator;
  }
#ifdef _WIN32
  // The root takes in server and share, so that ".." cannot climb out of the share: "\\srv\data\x"
  // gives "\\srv\data\".
  if (path.size() > 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) {
    std::size_t end = 2;
    for (int component = 0; component < 2; ++component) {
      while (end < path.size() && !IsPathSeparator(path[end])) {
        ++end;
      }
      if (component == 0 && end < path.size()) {
        ++end;
      }
    }
    std::string root = path.substr(0, end);
    for (char& c : root) {
      c = IsPathSeparator(c) ? Separator : c;
    }
    return root + Separator;
  }
#endif
  if (!path.empty() && IsPathSeparator(path[0])) {
    return std::string(1, Separator);
  }
  return "";
}

// Puts the components of path before those still waiting, in their order: "a//b" ahead of [c]
// gives [a, b, c]. Empty components vanish, and a from beyond the end adds nothing.
void PushComponents(const std::string& path, std::size_t from, std::deque<std::string>& todo) {
  std::deque<std::string> parts;
  std::size_t start = from;
  for (std::size_t i = from; i <= path.size(); ++i) {
    if (i == path.size() || IsPathSeparator(path[i])) {
      if (i > start) {
        parts.push_back(path.substr(start, i - start));
      }
      start = i + 1;
    }
  }
  todo.insert(todo.begin(), parts.begin(), parts.end());
}

// With root "/", "/a/b" becomes "/a", then "/", and stays there: ".." at the root goes nowhere.
void DropLastComponent(std::string& path, std::size_t rootLength) {
  std::size_t end = path.size();
  while (end > rootLength && !IsPathSeparator(path[end - 1])) {
    --end;
  }
  while (end > rootLength && IsPathSeparator(path[end - 1])) {
    --end;
  }
  path.resize(end);
}

}  // namespace

bool IsAbsolutePath(const std::string& path) {
  return !RootOf(path).empty();
}

// Only joins, without resolving "." or ".."; with an empty folder a relative path stays relative.
std::string AbsolutePath(const std::string& folder, const std::string& path) {
  if (!RootOf(path).empty()) {
    return path;
  }
  if (folder.empty() || IsPathSeparator(folder.back())) {
    return folder + path;
  }
  return folder + Separator + path;
}

TTarget ResolveTarget(TTableFileSystem& fileSystem, const std::string& absolutePath) {
  TTarget target;
  std::string resolved = RootOf(absolutePath);
  std::size_t rootLength = resolved.size();
  std::deque<std::string> todo;
  PushComponents(absolutePath, rootLength, todo);
  bool existing = true;
  int links = 0;
  while (!todo.empty()) {
    const std::string component = std::move(todo.front());
    todo.pop_front();
    if (component == ".") {
      continue;
    }
    if (component == "..") {
      // Links before the ".." are already replaced in resolved, so this goes to the parent of the
      // link's target, not of the link.
      DropLastComponent(resolved, rootLength);
      continue;
    }
    std::string candidate = resolved;
    if (candidate.size() > rootLength) {
      candidate += Separator;
    }
    candidate += component;
    if (existing) {
      const TFileEntry entry = fileSystem.Look(candidate);
      std::string link;
      if (entry.Kind == TFileEntry::TKind::Link && fileSystem.ReadLink(candidate, link)) {
        // The 41st link ends the walk, with the unresolved name as Path and no Entry.
        if (++links > MaxLinks) {
          target.Path = absolutePath;
          target.Error = LinkLoopError;
          return target;
        }
        const std::string linkRoot = RootOf(link);
        // A relative link goes on from the folder that holds it, as resolved does not yet include
        // the link's own name; an absolute one starts again at its own root.
        if (!linkRoot.empty()) {
          resolved = linkRoot;
          rootLength = resolved.size();
        }
        PushComponents(link, linkRoot.size(), todo);
        continue;
      }
      // Once false it stays false, so later components are appended without a look.
      existing = entry.Kind != TFileEntry::TKind::Missing;
    }
    resolved = std::move(candidate);
  }
  target.Path = resolved;
  if (existing) {
    target.Entry = fileSystem.Look(resolved);
  } else {
    // Nothing is there, but the name itself may be a link to the missing place.
    target.Dangling = fileSystem.Look(absolutePath).Kind == TFileEntry::TKind::Link;
  }
  return target;
}

bool SameTarget(TTableFileSystem& fileSystem, const std::string& first, const std::string& second) {
  // Names of one stream ("-", /dev/stdout, /dev/fd/1) lead to no file by their links' text;
  // what is open at the end tells.
  const TFileEntry firstOpened = fileSystem.LookOpened(first);
  const TFileEntry secondOpened = fileSystem.LookOpened(second);
  if (firstOpened.HasId && secondOpened.HasId) {
    // An inode number is unique only within its device, so both must match.
    return firstOpened.Device == secondOpened.Device && firstOpened.Inode == secondOpened.Inode;
  }
  const std::string current = fileSystem.CurrentFolder();
  const TTarget a = ResolveTarget(fileSystem, AbsolutePath(current, first));
  const TTarget b = ResolveTarget(fileSystem, AbsolutePath(current, second));
  if (a.Entry.HasId && b.Entry.HasId) {
    return a.Entry.Device == b.Entry.Device && a.Entry.Inode == b.Entry.Inode;
  }
  return fileSystem.NameKey(a.Path) == fileSystem.NameKey(b.Path);
}

// Both keys must be in the same form, and folderKey not empty. A folder counts as inside itself;
// "/a/bc" is not inside "/a/b", as "c" follows the prefix instead of a separator.
bool KeyIsInside(const std::string& key, const std::string& folderKey) {
  if (!key.starts_with(folderKey)) {
    return false;
  }
  return key.size() == folderKey.size() || IsPathSeparator(folderKey.back()) ||
         IsPathSeparator(key[folderKey.size()]);
}

}  // namespace drahtolin
