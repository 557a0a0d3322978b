// The duplicate check's digests in bounded memory: every earlier line found again, whether it
// is still in the hash table or in a run of the temporary file, and none invented.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "table/TableDuplicates.h"
#include "table/TableSource.h"

namespace drahtolin {
namespace {

std::FILE* TemporaryFile(void*) {
  return std::tmpfile();
}

std::FILE* NoFile(void*) {
  return nullptr;
}

// Sixteen slots spill after twelve digests, so a few thousand make hundreds of runs; 1024
// spill runs of 768, several blocks each; a tiny Bloom filter lets nearly every new digest
// reach the runs' blocks.
TEST(DigestLinesTest, EveryEarlierLineIsFoundAcrossTheRunsAndNoneIsInvented) {
  const struct {
    std::size_t Slots;
    std::size_t BloomBits;
  } sizes[] = {{16, 64}, {16, 1 << 16}, {1024, 64}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.Slots) + " slots, " + std::to_string(size.BloomBits) +
                 " bits");
    TDigestLines lines(TemporaryFile, nullptr, size.Slots, size.BloomBits);
    constexpr int Count = 3000;
    for (int i = 1; i <= Count; ++i) {
      ASSERT_EQ(lines.Add(DigestOfKey("/t/r" + std::to_string(i)), i), 0) << i;
    }
    // Digests that share their first half, as a fence of a run may cut between them.
    for (int i = 0; i < 1200; ++i) {
      ASSERT_EQ(lines.Add({42, static_cast<std::uint64_t>(i)}, Count + 1 + i), 0) << i;
    }
    for (int i = Count; i >= 1; i -= 7) {
      EXPECT_EQ(lines.Add(DigestOfKey("/t/r" + std::to_string(i)), 99999), i);
    }
    for (int i = 0; i < 1200; i += 13) {
      EXPECT_EQ(lines.Add({42, static_cast<std::uint64_t>(i)}, 99999), Count + 1 + i);
    }
    EXPECT_EQ(lines.Add(DigestOfKey("/t/neu"), 99999), 0);
    EXPECT_EQ(lines.Add(DigestOfKey("/t/neu"), 100000), 99999);
  }
}

TEST(DigestLinesTest, ATemporaryFolderThatTakesNothingEndsTheCheckThere) {
  TDigestLines lines(NoFile, nullptr, 16, 64);
  EXPECT_THROW(
      {
        for (int i = 1; i <= 100; ++i) {
          lines.Add(DigestOfKey(std::to_string(i)), i);
        }
      },
      ETableSpoolError);
}

}  // namespace
}  // namespace drahtolin
