#include "table/TableSource.h"

#include "table/TableFileSystem.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace drahtolin {

std::size_t TTextTableSource::Read(char* data, std::size_t size) {
  const std::size_t count = std::min(size, bytes_.size() - at_);
  std::memcpy(data, bytes_.data() + at_, count);
  at_ += count;
  return count;
}

TSpooledTableSource::~TSpooledTableSource() {
  if (spool_ != nullptr) {
    std::fclose(spool_);
  }
}

void TFileOnceTableSource::Restart() {
  if (started_) {
    throw ETableReadError();
  }
  started_ = true;
}

std::size_t TFileOnceTableSource::Read(char* data, std::size_t size) {
  return ReadTableBytes(in_, data, size);
}

void TSpooledTableSource::Restart() {
  if (spool_ == nullptr) {
    spool_ = openSpool_(context_);
    if (spool_ == nullptr) {
      throw ETableSpoolError();
    }
    once_->Restart();
    copying_ = true;
  } else if (std::fseek(spool_, 0, SEEK_SET) != 0) {
    throw ETableSpoolError();
  }
  at_ = 0;
}

// Reads the copy as far as it goes, then copies on from the stream as far as the reading goes.
// Only seeks to the start and to where it stands, which every size of file allows.
std::size_t TSpooledTableSource::Read(char* data, std::size_t size) {
  if (at_ < copied_) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, copied_ - at_));
    const std::size_t got = ReadTableBytes(spool_, data, wanted);
    if (got == 0) {
      throw ETableSpoolError();
    }
    at_ += got;
    return got;
  }
  if (!copying_) {
    return 0;
  }
  const std::size_t got = once_->Read(data, size);
  // Between reading the copy and writing it, the stream must be positioned.
  if (std::fseek(spool_, 0, SEEK_CUR) != 0) {
    throw ETableSpoolError();
  }
  if (got == 0) {
    if (std::fflush(spool_) != 0) {
      throw ETableSpoolError();
    }
    copying_ = false;
    once_.reset();
    return 0;
  }
  if (std::fwrite(data, 1, got, spool_) != got) {
    throw ETableSpoolError();
  }
  copied_ += got;
  at_ = copied_;
  return got;
}

}  // namespace drahtolin
