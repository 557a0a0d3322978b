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
    return;
  }
  if (copying_) {
    std::vector<char> buffer(1 << 16);
    while (Copy(buffer.data(), buffer.size()) != 0) {
    }
  }
  if (std::fseek(spool_, 0, SEEK_SET) != 0) {
    throw ETableSpoolError();
  }
}

std::size_t TSpooledTableSource::Copy(char* data, std::size_t size) {
  const std::size_t got = once_->Read(data, size);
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
  return got;
}

std::size_t TSpooledTableSource::Read(char* data, std::size_t size) {
  if (copying_) {
    return Copy(data, size);
  }
  return ReadTableBytes(spool_, data, size);
}

}  // namespace drahtolin
