#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace drahtolin {

// 64 bits on every platform: wide enough for a Windows handle, and for a descriptor with its
// file's kind beside it where pointers have 32 bits (WebAssembly).
using TFileHandle = std::int64_t;

// Where a file name leads, for telling the user: the absolute folder and the name in it, and
// whether a file of that name is there already. An empty folder where none can be named.
struct TFilePlace {
  std::string Folder;
  std::string Name;
  bool Exists = false;
};

// The few system calls the text file writer needs. Every call answers 0 or the Windows-style
// error number of its failure, so the writer never sees a platform's own numbers. The
// platform's implementation (POSIX or Win32) is the default; tests inject failures through the
// same interface.
class TFileApi {
 public:
  virtual ~TFileApi() = default;

  // Creates the file, or opens an existing one and truncates it once the writer holds it
  // alone for writing. On failure nothing is created and an existing file keeps its bytes.
  virtual int CreateAlways(const std::string& fileName, TFileHandle& handle) = 0;
  // Whether the handle is a character device (console, printer, null device).
  virtual bool IsCharacterDevice(TFileHandle handle) = 0;
  // Writes all size bytes or fails.
  virtual int Write(TFileHandle handle, const char* data, std::size_t size) = 0;
  // Closes the handle; it is closed even when the answer is an error.
  virtual int Close(TFileHandle handle) = 0;
  // Asks nothing of the file beyond its existence and never fails: a name that leads
  // nowhere gets what can be said of it. Where files have no folder (the page's downloads),
  // the folder stays empty.
  virtual TFilePlace PlaceOf(const std::string& fileName) {
    return TFilePlace{"", fileName, false};
  }
  // Whether the file closed last was handed to another program that decides where it is kept
  // (the browser's downloads), so that nobody can say it was written under its name.
  virtual bool LastFileHandedOver() const { return false; }
};

// The process's implementation for this platform.
TFileApi& SystemFileApi();

// A handle of the process's standard output for the platform's implementation to write and
// close, a copy, so that closing it leaves the standard output open. Answers 0 or the error.
// Nothing is truncated or locked: a pipe, a terminal or a file the shell opened is written
// as it is.
int DuplicateStandardOutput(TFileHandle& handle);

}  // namespace drahtolin
