#pragma once

// A table's folder t/ beside a folder out/ that holds a file no table in t/ may touch.
#include <gtest/gtest.h>

#include <filesystem>

#include "generator/DecimalSeparator.h"
#include "tests/objectfile/ObjectFileTestSupport.h"

namespace drahtolin::testsupport {

class TTableBoundsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(',');
    std::filesystem::create_directories(t_);
    std::filesystem::create_directories(out_);
    WriteBytes(out_ / "victim.txt", "keep");
  }

  TTempDir dir_;
  std::filesystem::path t_ = dir_.Path() / "t";
  std::filesystem::path out_ = dir_.Path() / "out";
};

}  // namespace drahtolin::testsupport
