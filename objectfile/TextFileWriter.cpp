#include "objectfile/TextFileWriter.h"

#include <algorithm>
#include <cstring>

#include "objectfile/InOutError.h"
#include "objectfile/RealText.h"
#include "text/Utf8.h"

namespace drahtolin {

TTextFileWriter::TTextFileWriter(TFileApi& api) : api_(api) {}

TTextFileWriter::~TTextFileWriter() {
  if (state_ == TState::Closed) {
    return;
  }
  try {
    Close();
  } catch (const EInOutError&) {
    // A destructor cannot report; the file is closed all the same.
  }
}

void TTextFileWriter::Open(const std::string& fileName) {
  // Checked before the system sees the name, so a refused name never creates anything.
  // Names are UTF-8; the limit counts characters, not bytes.
  if (CodePointCount(fileName) > MaxFileNameLength) {
    throw EInOutError(errorcode::FileNameTooLong);
  }
  TFileHandle handle = -1;
  if (const int code = api_.CreateAlways(fileName, handle); code != 0) {
    throw EInOutError(code);
  }
  handle_ = handle;
  isCharacterDevice_ = api_.IsCharacterDevice(handle);
  fill_ = 0;
  pendingErrorCode_ = 0;
  state_ = TState::Open;
}

void TTextFileWriter::WriteInteger(std::int32_t value) noexcept {
  WriteText(FormatInteger(value).View());
}

void TTextFileWriter::WriteReal(Extended value) noexcept {
  // Formatted in place where the buffer has the room, so the text is not copied once more.
  if (state_ == TState::Open && TRealText::Length < BufferSize - fill_) {
    FormatRealTo(value, buffer_ + fill_);
    fill_ += TRealText::Length;
    return;
  }
  WriteText(FormatReal(value).View());
}

// The line end of a character device or of a line during which a write failed.
void TTextFileWriter::FinishLine() {
  // A console or printer shows each line at once; disk files and pipes wait for full blocks.
  if (isCharacterDevice_) {
    WriteOutBuffer();
  }
  if (pendingErrorCode_ != 0) {
    const int code = pendingErrorCode_;
    pendingErrorCode_ = 0;
    throw EInOutError(code);
  }
}

void TTextFileWriter::Close() {
  if (state_ == TState::Closed) {
    return;
  }
  WriteOutBuffer();  // sends nothing on a failed writer
  const int closeCode = api_.Close(handle_);
  handle_ = -1;
  state_ = TState::Closed;
  fill_ = 0;
  // A write failure not yet raised by a line end comes first: it happened before the close.
  const int code = pendingErrorCode_ != 0 ? pendingErrorCode_ : closeCode;
  pendingErrorCode_ = 0;
  if (code != 0) {
    throw EInOutError(code);
  }
}

void TTextFileWriter::Append(const char* data, std::size_t size) noexcept {
  // A failed writer accepts the caller's line and drops it, so the error surfaces at its end.
  if (state_ != TState::Open) {
    return;
  }
  while (size > 0) {
    const std::size_t room = BufferSize - fill_;
    const std::size_t count = std::min(room, size);
    std::memcpy(buffer_ + fill_, data, count);
    fill_ += count;
    data += count;
    size -= count;
    if (fill_ == BufferSize) {
      WriteOutBuffer();
      if (state_ != TState::Open) {
        return;
      }
    }
  }
}

void TTextFileWriter::WriteOutBuffer() noexcept {
  if (state_ != TState::Open || fill_ == 0) {
    fill_ = 0;
    return;
  }
  const int code = api_.Write(handle_, buffer_, fill_);
  fill_ = 0;
  if (code != 0) {
    // The block is lost; the file keeps exactly the blocks written before it.
    pendingErrorCode_ = code;
    state_ = TState::Failed;
  }
}

}  // namespace drahtolin
