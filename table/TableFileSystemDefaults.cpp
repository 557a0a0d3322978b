// What a table's file system does from the paths' text where the platform has nothing safer:
// the table opened by its resolved name, a folder kept as its path, names beneath it judged
// by where their links lead.
#include "objectfile/InOutError.h"
#include "table/TableFileSystem.h"
#include "table/TablePaths.h"
#include "table/TableTargets.h"

namespace drahtolin {

// A plain function with a void* context, as SpooledSource hands it over; the context must have
// been made from a TTableFileSystem*, as the cast back relies on it.
std::FILE* OpenSpoolOf(void* fileSystem) {
  return static_cast<TTableFileSystem*>(fileSystem)->OpenSpool();
}

std::unique_ptr<TTableSource> SpooledSource(TTableFileSystem& fileSystem,
                                            std::unique_ptr<TTableSource> once) {
  return std::make_unique<TSpooledTableSource>(std::move(once), OpenSpoolOf, &fileSystem);
}

TOpenedTable TTableFileSystem::OpenTableOnce(const std::string& path) {
  TOpenedTable table;
  const std::string current = CurrentFolder();
  const TTarget target = ResolveTarget(*this, AbsolutePath(current, path));
  table.Regular = target.Entry.Kind == TFileEntry::TKind::File;
  // A regular file is opened by the name its links resolve to; anything else, such as a pipe, by
  // the path as given.
  table.Source = OpenTable(table.Regular ? target.Path : path);
  if (table.Source != nullptr && !table.Regular) {
    // The table is read more than once, which a pipe cannot offer by itself. A null source stays
    // null for the caller to report.
    table.Source = SpooledSource(*this, std::move(table.Source));
  }
  if (table.Regular) {
    table.Entry = target.Entry;
    table.Path = target.Path;
    // Taken from the path as given, not from the link's target: for "a/t.csv" linked to
    // "/b/t.csv", names lead from "a".
    table.Folder = FolderOfTable(path);
  }
  return table;
}

TOpenedTable TTableFileSystem::OpenTableStream(std::FILE* in) {
  TOpenedTable table;
  table.Source = SpooledSource(*this, std::make_unique<TFileOnceTableSource>(in));
  return table;
}

int TTableFileSystem::OpenFolder(const std::string& path, TTableFolder& folder) {
  const TTarget target = ResolveTarget(*this, path);
  if (target.Entry.Kind != TFileEntry::TKind::Folder) {
    return errorcode::PathNotFound;
  }
  folder.Path = target.Path;
  folder.Handle = -1;
  return 0;
}

int TTableFileSystem::ProbeBeneath(const TTableFolder& folder, const std::string& name,
                                   TFileEntry& entry) {
  const TTarget target = ResolveTarget(*this, AbsolutePath(folder.Path, name));
  // Set before the checks, so that the caller has the entry even when the result is an error.
  entry = target.Entry;
  // Compared after links are followed: "sub/x" is refused here when "sub" links to a folder
  // elsewhere.
  if (!KeyIsInside(NameKey(target.Path), NameKey(folder.Path))) {
    return LeavesFolderError;
  }
  return CreateErrorOf(
      name, target, [this](const std::string& path) { return ResolveTarget(*this, path).Entry; });
}

int TTableFileSystem::CreateBeneath(const TTableFolder& folder, const std::string& name,
                                    bool soleName, TFileHandle& handle) {
  TFileEntry entry;
  if (const int error = ProbeBeneath(folder, name, entry); error != 0) {
    return error;
  }
  // With soleName, a file with a second hard link is refused, because writing it would change what
  // the other name shows. A missing file may be created.
  if (soleName && (entry.Links > 1 || (entry.Kind != TFileEntry::TKind::File &&
                                       entry.Kind != TFileEntry::TKind::Missing))) {
    return errorcode::AccessDenied;
  }
  return CreateAlways(AbsolutePath(folder.Path, name), handle);
}

}  // namespace drahtolin
