#pragma once

#include <cstdint>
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
};

// What a table needs of the file system: the writer's calls, and to look at entries, read
// symbolic links, know the current folder and read the table itself. Paths are UTF-8.
class TTableFileSystem : public TFileApi {
 public:
  virtual TFileEntry Look(const std::string& path) = 0;
  // The target of the link at path as it stands; false when it is none.
  virtual bool ReadLink(const std::string& path, std::string& target) = 0;
  // Absolute, with the separators of the platform.
  virtual std::string CurrentFolder() = 0;
  // How the system compares an absolute path's names: on Windows without trailing dots and
  // blanks and without regard to case; elsewhere the path itself.
  virtual std::string NameKey(const std::string& path) = 0;
  // The table at path for reading; nullptr when it cannot be opened.
  virtual std::unique_ptr<TTableSource> OpenTable(const std::string& path) = 0;
};

// The process's file system.
TTableFileSystem& SystemTableFileSystem();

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

// A table file read through the standard library, opened again for every reading.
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
