#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "objectfile/FileApi.h"
#include "table/TableSource.h"

namespace drahtolin {

// An entry of the file system as the table's check sees it, without following a final
// symbolic link.
struct TFileEntry {
  enum class TKind { Missing, File, Folder, Link, Other };  // Other: a FIFO, device, socket
  TKind Kind = TKind::Missing;
  // Whether this process may write it (for a folder: create files in it).
  bool Writable = false;
  // Which file it is, where the system tells: device and inode, or volume and file ID.
  bool HasId = false;
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  // Its names in the file system (hard links), where the system tells.
  std::uint64_t Links = 1;
};

// A folder held open for a table's run: its path when it was opened, and where the system
// has one, a descriptor of it that the rows' names are opened beneath.
struct TTableFolder {
  std::string Path;
  std::int64_t Handle = -1;
  // Where the system says the held folder finally is, where it says so.
  std::string Final;
};

// A table opened for reading, the one descriptor every reading goes through.
struct TOpenedTable {
  std::unique_ptr<TTableSource> Source;
  // A regular file, which no row may overwrite; anything else is read once, and copied.
  bool Regular = false;
  // The file itself, for the check that no row overwrites it.
  TFileEntry Entry;
  // Where the system tells it for a regular file: its absolute path, "" where unknown.
  std::string Path;
  // The folder its rows' names lead from, absolute or relative to the current folder; "" for
  // the current folder itself.
  std::string Folder;
};

// What a table needs of the file system: the writer's calls, and to look at entries, read
// symbolic links, know the current folder and read the table itself. Paths are UTF-8.
class TTableFileSystem : public TFileApi {
 public:
  virtual TFileEntry Look(const std::string& path) = 0;
  // The target of the link at path as it stands; false when it is none.
  virtual bool ReadLink(const std::string& path, std::string& target) = 0;
  // Absolute, with the separators of the platform; "" when the current folder no longer
  // exists.
  virtual std::string CurrentFolder() = 0;
  // Where the current folder was, once CurrentFolder answers ""; "" where the system does not
  // tell.
  virtual std::string LostCurrentFolder() { return ""; }
  // How the system compares an absolute path's names: on Windows without trailing dots and
  // blanks and without regard to case; elsewhere the path itself.
  virtual std::string NameKey(const std::string& path) = 0;
  // What the system opens for path, every link followed, "-" for the standard output; an
  // entry without ID where it cannot tell.
  virtual TFileEntry LookOpened(const std::string&) { return TFileEntry(); }
  // The error number the writer meets for the absolute path's name itself (on Windows, a
  // character that the ANSI code page lacks), 0 for none.
  virtual int NameError(const std::string&) { return 0; }
  // The table at path for reading; nullptr when it cannot be opened.
  virtual std::unique_ptr<TTableSource> OpenTable(const std::string& path) = 0;
  // The table at path opened once: the file the descriptor
  // is, not the name, tells what it is. Source is nullptr when it cannot be opened.
  virtual TOpenedTable OpenTableOnce(const std::string& path);
  // The table read from a C stream (standard input, a pipe): as OpenTableOnce, the file the
  // stream reads. The default copies it to read it more than once.
  virtual TOpenedTable OpenTableStream(std::FILE* in);
  // A stream's copy, to be read again from its start: an unnamed file in the temporary folder
  // ($TMPDIR where set); nullptr when none can be made there.
  virtual std::FILE* OpenSpool() { return std::tmpfile(); }

  // Holds the folder at path open for the run; answers 0 or the writer's error number. The
  // default keeps the path only.
  virtual int OpenFolder(const std::string& path, TTableFolder& folder);
  virtual void CloseFolder(TTableFolder&) {}
  // What creating name (relative, as a row gives it) beneath the folder would meet, without
  // creating anything: 0 or the writer's error number, and what is there. A name that leads
  // out of the folder, through ".." or a link, answers LeavesFolderError. The default resolves
  // the path's text.
  virtual int ProbeBeneath(const TTableFolder& folder, const std::string& name, TFileEntry& entry);
  // Creates as CreateAlways does, name beneath the folder; never leaves the folder, whatever
  // changed on the disk since the check: LeavesFolderError then, and AccessDenied for anything
  // but a regular file of one name when soleName.
  virtual int CreateBeneath(const TTableFolder& folder, const std::string& name, bool soleName,
                            TFileHandle& handle);

  // The error number of a name that leads out of the table's folder.
  static constexpr int LeavesFolderError = -1;
};

// The process's file system.
TTableFileSystem& SystemTableFileSystem();

// fileSystem's (a TTableFileSystem) OpenSpool, for those that take a plain function.
std::FILE* OpenSpoolOf(void* fileSystem);

// A source that can be read only once, copied in fileSystem's temporary folder as it is read.
std::unique_ptr<TTableSource> SpooledSource(TTableFileSystem& fileSystem,
                                            std::unique_ptr<TTableSource> once);

// A table's file system that writes through the process's own file calls.
class TSystemWritingFileSystem : public TTableFileSystem {
 public:
  int CreateAlways(const std::string& fileName, TFileHandle& handle) override {
    return SystemFileApi().CreateAlways(fileName, handle);
  }
  bool IsCharacterDevice(TFileHandle handle) override {
    return SystemFileApi().IsCharacterDevice(handle);
  }
  int Write(TFileHandle handle, const char* data, std::size_t size) override {
    return SystemFileApi().Write(handle, data, size);
  }
  int Close(TFileHandle handle) override { return SystemFileApi().Close(handle); }
};

// The table file at path opened for reading in binary, through the platform's own call;
// nullptr when it cannot be opened.
std::FILE* OpenTableFile(const std::string& path);

// Up to size bytes of file, 0 only at its end; raises ETableReadError.
std::size_t ReadTableBytes(std::FILE* file, char* data, std::size_t size);

// A table file read through the standard library, opened at the first reading and read
// again from its start for every later one.
class TStreamTableSource final : public TTableSource {
 public:
  explicit TStreamTableSource(std::string path);
  ~TStreamTableSource() override;
  TStreamTableSource(const TStreamTableSource&) = delete;
  TStreamTableSource& operator=(const TStreamTableSource&) = delete;
  void Restart() override;
  std::size_t Read(char* data, std::size_t size) override;

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace drahtolin
