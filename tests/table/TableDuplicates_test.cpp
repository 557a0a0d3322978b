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

// A key "#n" has the digest {42, n}, as a fence of a run may cut between digests that share
// their first half; others keep their own.
TKeyDigest SharedFirstHalf(const std::string& key) {
  return key[0] == '#' ? TKeyDigest{42, std::stoull(key.substr(1))} : DigestOfKey(key);
}

// Every key of one letter meets every other of its length: "a" and "b" collide.
TKeyDigest ByLength(const std::string& key) {
  return {key.size(), 0};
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
    TDigestLines lines(TemporaryFile, nullptr, size.Slots, size.BloomBits, 1u << 20,
                       SharedFirstHalf);
    constexpr int Count = 3000;
    for (int i = 1; i <= Count; ++i) {
      ASSERT_EQ(lines.Add("/t/r" + std::to_string(i), i), 0) << i;
    }
    // Digests that share their first half, as a fence of a run may cut between them.
    for (int i = 0; i < 1200; ++i) {
      ASSERT_EQ(lines.Add("#" + std::to_string(i), Count + 1 + i), 0) << i;
    }
    for (int i = Count; i >= 1; i -= 7) {
      EXPECT_EQ(lines.Add("/t/r" + std::to_string(i), 99999), i);
    }
    for (int i = 0; i < 1200; i += 13) {
      EXPECT_EQ(lines.Add("#" + std::to_string(i), 99999), Count + 1 + i);
    }
    EXPECT_EQ(lines.Add("/t/neu", 99999), 0);
    EXPECT_EQ(lines.Add("/t/neu", 100000), 99999);
  }
}

TEST(DigestLinesTest, ATemporaryFolderThatTakesNothingEndsTheCheckThere) {
  TDigestLines lines(NoFile, nullptr, 16, 64);
  EXPECT_THROW(
      {
        for (int i = 1; i <= 100; ++i) {
          lines.Add(std::to_string(i), i);
        }
      },
      ETableSpoolError);
}

// Keys whose digests meet are told apart by the keys themselves, wherever the earlier one is
// kept: in the hash table, in a run of the file, its key in the buffer or in the key file.
TEST(DigestLinesTest, DigestsThatMeetAreADuplicateOnlyWhenTheKeysAreEqual) {
  const struct {
    std::size_t Slots;
    std::size_t KeyBytes;
  } sizes[] = {{1024, 1u << 20}, {16, 1u << 20}, {1024, 1}, {16, 40}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.Slots) + " slots, " + std::to_string(size.KeyBytes) +
                 " key bytes");
    TDigestLines lines(TemporaryFile, nullptr, size.Slots, 64, size.KeyBytes, ByLength);
    // 26 keys of one digest, spread over several runs with 16 slots, and as many of another.
    for (int i = 0; i < 26; ++i) {
      ASSERT_EQ(lines.Add(std::string(1, static_cast<char>('a' + i)), 1 + i), 0) << i;
      ASSERT_EQ(lines.Add(std::string(2, static_cast<char>('a' + i)), 101 + i), 0) << i;
    }
    for (int i = 25; i >= 0; i -= 3) {
      EXPECT_EQ(lines.Add(std::string(1, static_cast<char>('a' + i)), 999), 1 + i) << i;
      EXPECT_EQ(lines.Add(std::string(2, static_cast<char>('a' + i)), 999), 101 + i) << i;
    }
    EXPECT_EQ(lines.Add("A", 500), 0);
    EXPECT_EQ(lines.Add("ab", 501), 0);
    EXPECT_EQ(lines.Add("ab", 502), 501);
    EXPECT_EQ(lines.Add("", 503), 0);
    EXPECT_EQ(lines.Add("", 504), 503);
  }
}

TEST(DigestLinesTest, AKeyFileThatCannotBeMadeEndsTheCheckThere) {
  TDigestLines lines(NoFile, nullptr, 1024, 64, 64);
  EXPECT_EQ(lines.Add("/t/a", 1), 0);
  EXPECT_THROW(lines.Add("/t/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z", 2),
               ETableSpoolError);
}

}  // namespace
}  // namespace drahtolin
