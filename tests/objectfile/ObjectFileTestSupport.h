#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "objectfile/FileApi.h"

// File helpers for the tests of the object file and of everything that writes one.
namespace drahtolin::testsupport {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Every entry below folder but its folders (files, links, devices), relative to it.
inline std::set<std::string> EntriesBelow(const std::filesystem::path& folder) {
  std::set<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_directory() || entry.is_symlink()) {
      entries.insert(std::filesystem::relative(entry.path(), folder).string());
    }
  }
  return entries;
}

inline std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < bytes.size()) {
    const std::string::size_type end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A fresh folder per test, removed afterwards. Named at random and created only if new, as
// mkdtemp does, which not every platform has.
class TTempDir {
 public:
  TTempDir() {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = temp / ("drahtolin-" + std::to_string(random()));
      if (std::filesystem::create_directory(path_)) {
        return;
      }
    }
    throw std::filesystem::filesystem_error("no fresh temporary folder", temp,
                                            std::make_error_code(std::errc::file_exists));
  }
  ~TTempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Makes a file read-only for its lifetime. Enforced() tells whether the system holds this
// user back from writing it: root under Wine is not, as Wine's attribute is the Unix write bit.
class TReadOnlyFile {
 public:
  explicit TReadOnlyFile(std::filesystem::path path) : path_(std::move(path)) {
    std::filesystem::permissions(path_,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
  }
  ~TReadOnlyFile() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
  }
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  // Opening for appending writes nothing, so the probe leaves the bytes as they are.
  bool Enforced() const {
    std::ofstream probe(path_, std::ios::binary | std::ios::app);
    return !probe.is_open();
  }

 private:
  std::filesystem::path path_;
};

// An in-memory file system of one file, with failures on demand: CreateAlways answers
// CreateError (and then leaves the file alone), the FailingWrite-th Write call (1-based, 0 for
// none) answers WriteError, and Close answers CloseError. CharacterDevice makes the file a
// console; HandedOver makes it a download that another program keeps.
class TMemoryFileApi : public TFileApi {
 public:
  int CreateAlways(const std::string&, TFileHandle& handle) override {
    ++CreateCalls;
    if (CreateError != 0) {
      return CreateError;
    }
    Contents.clear();
    handle = 7;
    return 0;
  }
  bool IsCharacterDevice(TFileHandle) override { return CharacterDevice; }
  int Write(TFileHandle, const char* data, std::size_t size) override {
    ++WriteCalls;
    if (WriteCalls == FailingWrite) {
      return WriteError;
    }
    Contents.append(data, size);
    return 0;
  }
  int Close(TFileHandle) override {
    ++CloseCalls;
    return CloseError;
  }
  bool LastFileHandedOver() const override { return HandedOver; }

  int CreateError = 0;
  bool CharacterDevice = false;
  bool HandedOver = false;
  int FailingWrite = 0;
  int WriteError = 112;
  int CloseError = 0;
  int CreateCalls = 0;
  int WriteCalls = 0;
  int CloseCalls = 0;
  std::string Contents;
};

}  // namespace drahtolin::testsupport
