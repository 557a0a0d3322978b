// The template part of TableTargets.h.
#pragma once

#include "objectfile/InOutError.h"
#include "table/TablePaths.h"

namespace drahtolin {

template <typename TLookFolder>
int CreateErrorOf(const std::string& name, const TTarget& target, TLookFolder lookFolder) {
  using TKind = TFileEntry::TKind;
  if (name.find('\0') != std::string::npos) {
    return errorcode::InvalidName;
  }
  if (target.Error != 0) {
    return target.Error;
  }
  if (target.Dangling) {
    return errorcode::PathNotFound;
  }
  if (!name.empty() && IsPathSeparator(name.back())) {
    return errorcode::AccessDenied;  // names a folder
  }
  switch (target.Entry.Kind) {
    case TKind::Folder:
      return errorcode::AccessDenied;
    case TKind::File:
    case TKind::Other:
      return target.Entry.Writable ? 0 : errorcode::AccessDenied;
    case TKind::Missing:
    case TKind::Link:
      break;
  }
  std::size_t end = target.Path.size();
  while (end > 0 && !IsPathSeparator(target.Path[end - 1])) {
    --end;
  }
  const std::string folder = target.Path.substr(0, end);
  const TFileEntry folderEntry = lookFolder(folder);
  if (folderEntry.Kind != TKind::Folder) {
    return errorcode::PathNotFound;
  }
  return folderEntry.Writable ? 0 : errorcode::AccessDenied;
}

}  // namespace drahtolin
