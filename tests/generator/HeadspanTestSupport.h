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
#include "tests/arith/ExtendedTestSupport.h"
#include "tests/objectfile/ObjectFileTestSupport.h"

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

// The extended value to 22 significant digits, one more than any two extended values need to
// differ in.
inline std::string Digits22(Extended value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Le", drahtolin::test::ToLongDouble(value));
  return text;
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

// A golden object file of tests/generator/data, from the tests of any layer.
inline std::string GoldenFile(const std::string& name) {
  return ReadBytes(std::filesystem::path(DRAHTOLIN_TEST_DATA).parent_path().parent_path() /
                   "generator" / "data" / name);
}

}  // namespace drahtolin::testsupport
