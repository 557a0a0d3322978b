#pragma once

#include <string>

#include "objectfile/FileApi.h"

namespace drahtolin {

// The system's file calls, except that the name "-" stands for the standard output
// (--output=-): the object file goes there byte for byte, buffered as the output's kind asks
// (a pipe in blocks, a terminal by lines), and only the writer's copy of it is closed.
class TStandardOutputFileApi final : public TFileApi {
 public:
  explicit TStandardOutputFileApi(TFileApi& system = SystemFileApi()) : system_(system) {}

  static constexpr const char* Name = "-";

  int CreateAlways(const std::string& fileName, TFileHandle& handle) override {
    return fileName == Name ? DuplicateStandardOutput(handle)
                            : system_.CreateAlways(fileName, handle);
  }
  bool IsCharacterDevice(TFileHandle handle) override { return system_.IsCharacterDevice(handle); }
  int Write(TFileHandle handle, const char* data, std::size_t size) override {
    return system_.Write(handle, data, size);
  }
  int Close(TFileHandle handle) override { return system_.Close(handle); }

 private:
  TFileApi& system_;
};

}  // namespace drahtolin
