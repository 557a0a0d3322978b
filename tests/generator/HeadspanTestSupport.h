#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "arith/ExtendedReal.h"
#include "generator/HeadspanTypes.h"
#include "objectfile/FileApi.h"

namespace drahtolin::testsupport {

// What a run told its host, in order.
class TRecordingHost : public THeadspanHost {
 public:
  void ShowNotice(const std::string& text) override { Notices.push_back(text); }
  void SetGapText(int index, const std::string& text) override {
    GapSettings.emplace_back(index, text);
  }
  std::vector<std::string> Notices;
  std::vector<std::pair<int, std::string>> GapSettings;
};

// The settings that the normalisation makes for gaps first .. 21, all "0".
inline std::vector<std::pair<int, std::string>> ZeroSettingsFrom(int first) {
  std::vector<std::pair<int, std::string>> settings;
  for (int gap = first; gap <= GapCount; ++gap) {
    settings.emplace_back(gap, "0");
  }
  return settings;
}

// An input with the window's default texts and the given leading gaps.
inline THeadspanInput InputWithGaps(const std::vector<std::string>& gaps) {
  THeadspanInput input;
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    input.GapTexts[i] = gaps[i];
  }
  return input;
}

// The extended value to 22 significant digits, as the worked examples list them.
inline std::string Digits22(Extended value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Le", value);
  return text;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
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

// The Points lists of the face records, in file order.
inline std::vector<std::string> FacePointLists(const std::string& bytes) {
  const std::string prefix = " <Props Points=\"";
  std::vector<std::string> lists;
  for (const std::string& line : SplitLines(bytes)) {
    if (line.starts_with(prefix)) {
      lists.push_back(line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size()));
    }
  }
  return lists;
}

// One visited point, as computed.
struct TPoint {
  bool Indented;
  Extended X;
  Extended Y;
};

inline TPointVisitor PointRecorder(std::vector<TPoint>& points) {
  return [&points](bool indented, Extended x, Extended y) { points.push_back({indented, x, y}); };
}

inline std::string GoldenFile(const std::string& name) {
  return ReadBytes(std::filesystem::path(DRAHTOLIN_TEST_DATA) / name);
}

// A fresh folder per test, removed afterwards.
class TTempDir {
 public:
  TTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "drahtolin-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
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

// An in-memory file system of one file, with failures on demand: the failingWrite-th Write
// call (1-based, 0 for none) answers writeError, and Close answers closeError.
class TMemoryFileApi : public TFileApi {
 public:
  int CreateAlways(const std::string&, TFileHandle& handle) override {
    ++CreateCalls;
    Contents.clear();
    handle = 7;
    return 0;
  }
  bool IsCharacterDevice(TFileHandle) override { return false; }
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

  int FailingWrite = 0;
  int WriteError = 112;
  int CloseError = 0;
  int CreateCalls = 0;
  int WriteCalls = 0;
  int CloseCalls = 0;
  std::string Contents;
};

}  // namespace drahtolin::testsupport
