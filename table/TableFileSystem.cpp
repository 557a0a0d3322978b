#include "table/TableFileSystem.h"

namespace drahtolin {

TStreamTableSource::TStreamTableSource(std::string path) : path_(std::move(path)) {}

TStreamTableSource::~TStreamTableSource() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
}

// Opened once; every later reading rewinds the same file, whatever became of its name.
void TStreamTableSource::Restart() {
  if (file_ != nullptr) {
    std::rewind(file_);
    return;
  }
  file_ = OpenTableFile(path_);
  if (file_ == nullptr) {
    throw ETableReadError();
  }
}

std::size_t TStreamTableSource::Read(char* data, std::size_t size) {
  return ReadTableBytes(file_, data, size);
}

std::size_t ReadTableBytes(std::FILE* file, char* data, std::size_t size) {
  const std::size_t got = std::fread(data, 1, size, file);
  // Bytes read before an error are still handed out; the error is raised when a read yields none.
  if (got == 0 && std::ferror(file)) {
    throw ETableReadError();
  }
  return got;
}

}  // namespace drahtolin
