#pragma once

// The table's duplicate check in bounded memory.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace drahtolin {

// What the duplicate check keeps of a name: two independent 64-bit hashes of its key, so that
// two keys meet by chance with a likelihood far below that of a failing disk.
struct TKeyDigest {
  std::uint64_t First = 0;
  std::uint64_t Second = 0;
  bool operator==(const TKeyDigest&) const = default;
  auto operator<=>(const TKeyDigest&) const = default;
};

TKeyDigest DigestOfKey(const std::string& key);

// The lines of the keys seen so far, in a memory that does not grow with the table: their
// digests in a hash table of fixed size, and past it sorted runs in a temporary file, each
// with a sparse index in memory, behind one Bloom filter of fixed size that spares the file
// for nearly every new digest. The keys themselves, each with its line, go to a buffer of
// fixed size and past it to a second temporary file; two equal digests are a duplicate only
// when their keys are equal. A gigabyte table of names keeps about 30 MB here.
class TDigestLines {
 public:
  using TDigestOf = TKeyDigest (*)(const std::string& key);

  // openSpool makes an unnamed temporary file, nullptr when it cannot; slots (a power of two),
  // bloomBits and keyBytes bound the memory. digestOf is DigestOfKey but in a test that makes
  // digests meet.
  TDigestLines(std::FILE* (*openSpool)(void*), void* context, std::size_t slots = 1u << 19,
               std::size_t bloomBits = std::size_t{1} << 27, std::size_t keyBytes = 1u << 18,
               TDigestOf digestOf = DigestOfKey);
  ~TDigestLines();
  TDigestLines(const TDigestLines&) = delete;
  TDigestLines& operator=(const TDigestLines&) = delete;

  // The line that brought this key first; 0 when it is new, and then it is kept with line.
  // Raises ETableSpoolError when a temporary file fails.
  std::int64_t Add(const std::string& key, std::int64_t line);

 private:
  struct TEntry {
    TKeyDigest Digest;
    std::uint64_t Record = 0;  // where its key lies in the stream of keys, plus one; 0: free
  };
  struct TRun {
    std::uint64_t Start = 0;  // its first entry's index in the file
    std::uint64_t Count = 0;
    std::vector<std::uint64_t> Fences;  // the First of every BlockEntries-th entry
  };
  static constexpr std::size_t BlockEntries = 256;

  std::size_t HomeOf(const TKeyDigest& digest) const;
  void Grow();
  std::int64_t FindInRuns(const TKeyDigest& digest, const std::string& key);
  std::uint64_t StoreKey(const std::string& key, std::int64_t line);
  std::int64_t LineIfSame(std::uint64_t record, const std::string& key);
  void Spill();
  bool MayBeSpilled(const TKeyDigest& digest) const;
  void NoteSpilled(const TKeyDigest& digest);

  std::FILE* (*openSpool_)(void*);
  void* context_;
  std::size_t maxSlots_;
  std::size_t bloomWords_;
  std::vector<TEntry> slots_;  // a power of two of them
  std::size_t used_ = 0;
  std::vector<std::uint64_t> bloom_;
  std::FILE* spool_ = nullptr;
  std::uint64_t spilled_ = 0;
  std::vector<TRun> runs_;
  std::vector<TEntry> block_;
  std::size_t keyBytes_;
  TDigestOf digestOf_;
  std::string keyBuffer_;  // the stream of keys from keysFlushed_ on
  std::uint64_t keysFlushed_ = 0;
  std::FILE* keyFile_ = nullptr;
  std::string readKey_;
};

}  // namespace drahtolin
