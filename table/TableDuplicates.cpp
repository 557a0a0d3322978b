// The duplicate check's digests: our own hash table and sorted runs rather than a standard
// container, whose nodes cost about sixty bytes a name and grow with the table without bound.
#include "table/TableDuplicates.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "table/TableSource.h"

namespace drahtolin {

namespace {

// Bits of the Bloom filter set per digest: the false hits stay near one in a thousand up to
// about ten million spilled digests.
constexpr int BloomProbes = 7;

// A key's record in the stream of keys: its line, its length, its bytes.
struct TKeyHeader {
  std::int64_t Line;
  std::uint64_t Size;
};

// To a byte of the file from its start: an offset fits a long only up to 2^31 bytes on some
// systems, so beyond it the position is reached in steps.
void SeekTo(std::FILE* file, std::uint64_t offset) {
  if (std::fseek(file, 0, SEEK_SET) != 0) {
    throw ETableSpoolError();
  }
  for (std::uint64_t left = offset; left > 0;) {
    const std::uint64_t step = std::min<std::uint64_t>(left, 1u << 30);
    if (std::fseek(file, static_cast<long>(step), SEEK_CUR) != 0) {
      throw ETableSpoolError();
    }
    left -= step;
  }
}

}  // namespace

TKeyDigest DigestOfKey(const std::string& key) {
  std::uint64_t fnv = 0xCBF29CE484222325ull;
  for (const char c : key) {
    fnv = (fnv ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  }
  return {fnv, std::hash<std::string>()(key) * 0x9E3779B97F4A7C15ull + key.size()};
}

TDigestLines::TDigestLines(std::FILE* (*openSpool)(void*), void* context, std::size_t slots,
                           std::size_t bloomBits, std::size_t keyBytes, TDigestOf digestOf)
    : openSpool_(openSpool),
      context_(context),
      maxSlots_(slots),
      bloomWords_(bloomBits / 64),
      slots_(std::min<std::size_t>(slots, 1024)),
      keyBytes_(keyBytes),
      digestOf_(digestOf) {}

TDigestLines::~TDigestLines() {
  if (spool_ != nullptr) {
    std::fclose(spool_);
  }
  if (keyFile_ != nullptr) {
    std::fclose(keyFile_);
  }
}

std::size_t TDigestLines::HomeOf(const TKeyDigest& digest) const {
  return static_cast<std::size_t>(digest.First ^ (digest.Second >> 7)) & (slots_.size() - 1);
}

std::int64_t TDigestLines::Add(const std::string& key, std::int64_t line) {
  const TKeyDigest digest = digestOf_(key);
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = HomeOf(digest);
  // Past every slot of this digest whose key is another one, to the free slot.
  for (; slots_[at].Record != 0; at = (at + 1) & mask) {
    if (slots_[at].Digest == digest) {
      if (const std::int64_t earlier = LineIfSame(slots_[at].Record, key); earlier != 0) {
        return earlier;
      }
    }
  }
  if (MayBeSpilled(digest)) {
    if (const std::int64_t earlier = FindInRuns(digest, key); earlier != 0) {
      return earlier;
    }
  }
  slots_[at] = {digest, StoreKey(key, line)};
  // Three quarters full keeps the probes short: the table doubles up to its size, and then
  // goes to the file.
  if (++used_ * 4 >= slots_.size() * 3) {
    if (slots_.size() < maxSlots_) {
      Grow();
    } else {
      Spill();
    }
  }
  return 0;
}

void TDigestLines::Grow() {
  std::vector<TEntry> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const TEntry& entry : old) {
    if (entry.Record != 0) {
      std::size_t at = HomeOf(entry.Digest);
      while (slots_[at].Record != 0) {
        at = (at + 1) & mask;
      }
      slots_[at] = entry;
    }
  }
}

bool TDigestLines::MayBeSpilled(const TKeyDigest& digest) const {
  if (runs_.empty()) {
    return false;
  }
  const std::uint64_t bits = bloom_.size() * 64;
  for (int i = 0; i < BloomProbes; ++i) {
    const std::uint64_t bit = (digest.First + static_cast<std::uint64_t>(i) * digest.Second) % bits;
    if ((bloom_[bit / 64] & (std::uint64_t{1} << (bit % 64))) == 0) {
      return false;
    }
  }
  return true;
}

void TDigestLines::NoteSpilled(const TKeyDigest& digest) {
  const std::uint64_t bits = bloom_.size() * 64;
  for (int i = 0; i < BloomProbes; ++i) {
    const std::uint64_t bit = (digest.First + static_cast<std::uint64_t>(i) * digest.Second) % bits;
    bloom_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
}

// The kept digests, sorted, as one more run at the end of the file; the table empty again.
void TDigestLines::Spill() {
  if (spool_ == nullptr) {
    spool_ = openSpool_(context_);
    if (spool_ == nullptr) {
      throw ETableSpoolError();
    }
    bloom_.assign(bloomWords_, 0);
  }
  const auto end = std::remove_if(slots_.begin(), slots_.end(),
                                  [](const TEntry& entry) { return entry.Record == 0; });
  std::sort(slots_.begin(), end,
            [](const TEntry& a, const TEntry& b) { return a.Digest < b.Digest; });
  TRun run;
  run.Start = spilled_;
  run.Count = static_cast<std::uint64_t>(end - slots_.begin());
  for (std::uint64_t i = 0; i < run.Count; ++i) {
    const TEntry& entry = slots_[i];
    if (i % BlockEntries == 0) {
      run.Fences.push_back(entry.Digest.First);
    }
    NoteSpilled(entry.Digest);
  }
  if (std::fseek(spool_, 0, SEEK_END) != 0 ||
      std::fwrite(slots_.data(), sizeof(TEntry), run.Count, spool_) != run.Count ||
      std::fflush(spool_) != 0) {
    throw ETableSpoolError();
  }
  spilled_ += run.Count;
  runs_.push_back(std::move(run));
  std::fill(slots_.begin(), slots_.end(), TEntry());
  used_ = 0;
}

// Each run's block that may hold the digest, read and searched.
std::int64_t TDigestLines::FindInRuns(const TKeyDigest& digest, const std::string& key) {
  for (const TRun& run : runs_) {
    // The last block whose first digest is not above this one; digests of one First may
    // straddle two blocks, so the one before is read too where they begin equal.
    auto fence = std::upper_bound(run.Fences.begin(), run.Fences.end(), digest.First);
    if (fence == run.Fences.begin()) {
      continue;
    }
    std::size_t block = static_cast<std::size_t>(fence - run.Fences.begin()) - 1;
    while (block > 0 && run.Fences[block] == digest.First) {
      --block;
    }
    for (; block < run.Fences.size() && run.Fences[block] <= digest.First; ++block) {
      const std::uint64_t first = block * BlockEntries;
      const std::uint64_t count = std::min<std::uint64_t>(BlockEntries, run.Count - first);
      block_.resize(static_cast<std::size_t>(count));
      const std::uint64_t offset = (run.Start + first) * sizeof(TEntry);
      SeekTo(spool_, offset);
      if (std::fread(block_.data(), sizeof(TEntry), block_.size(), spool_) != block_.size()) {
        throw ETableSpoolError();
      }
      const auto found = std::lower_bound(
          block_.begin(), block_.end(), digest,
          [](const TEntry& entry, const TKeyDigest& wanted) { return entry.Digest < wanted; });
      // Every entry of the digest, since each may be another key; the records are read from
      // the other file, so the block stays.
      for (auto same = found; same != block_.end() && same->Digest == digest; ++same) {
        if (const std::int64_t earlier = LineIfSame(same->Record, key); earlier != 0) {
          return earlier;
        }
      }
    }
  }
  return 0;
}

// The key appended to the stream; the buffer goes to the file whole once it is past its size,
// so that a record lies either in the file or in the buffer.
std::uint64_t TDigestLines::StoreKey(const std::string& key, std::int64_t line) {
  const std::uint64_t record = keysFlushed_ + keyBuffer_.size() + 1;
  const TKeyHeader header{line, key.size()};
  keyBuffer_.append(reinterpret_cast<const char*>(&header), sizeof(header));
  keyBuffer_ += key;
  if (keyBuffer_.size() >= keyBytes_) {
    if (keyFile_ == nullptr) {
      keyFile_ = openSpool_(context_);
      if (keyFile_ == nullptr) {
        throw ETableSpoolError();
      }
    }
    if (std::fseek(keyFile_, 0, SEEK_END) != 0 ||
        std::fwrite(keyBuffer_.data(), 1, keyBuffer_.size(), keyFile_) != keyBuffer_.size() ||
        std::fflush(keyFile_) != 0) {
      throw ETableSpoolError();
    }
    keysFlushed_ += keyBuffer_.size();
    keyBuffer_.clear();
  }
  return record;
}

// The record's line when its key is this one, else 0.
std::int64_t TDigestLines::LineIfSame(std::uint64_t record, const std::string& key) {
  const std::uint64_t at = record - 1;
  TKeyHeader header;
  if (at >= keysFlushed_) {
    const std::size_t from = static_cast<std::size_t>(at - keysFlushed_);
    std::memcpy(&header, keyBuffer_.data() + from, sizeof(header));
    return header.Size == key.size() &&
                   keyBuffer_.compare(from + sizeof(header), key.size(), key) == 0
               ? header.Line
               : 0;
  }
  SeekTo(keyFile_, at);
  if (std::fread(&header, sizeof(header), 1, keyFile_) != 1) {
    throw ETableSpoolError();
  }
  if (header.Size != key.size()) {
    return 0;
  }
  readKey_.resize(key.size());
  if (!key.empty() && std::fread(readKey_.data(), 1, key.size(), keyFile_) != key.size()) {
    throw ETableSpoolError();
  }
  return readKey_ == key ? header.Line : 0;
}

}  // namespace drahtolin
