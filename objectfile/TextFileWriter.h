#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "arith/ExtendedReal.h"
#include "objectfile/FileApi.h"
#include "objectfile/RecordObserver.h"

namespace drahtolin {

// The buffered writer of one object file. Appends never raise: a failed block write is kept
// as the pending error code and raised by the EndLine of its line; from then on nothing more
// reaches the file. Lines end with CR LF.
class TTextFileWriter {
 public:
  static constexpr std::size_t BufferSize = 128;
  static constexpr std::size_t MaxFileNameLength = 259;

  explicit TTextFileWriter(TFileApi& api = SystemFileApi());
  // Closes a file still open without raising (a run always calls Close itself).
  ~TTextFileWriter();
  TTextFileWriter(const TTextFileWriter&) = delete;
  TTextFileWriter& operator=(const TTextFileWriter&) = delete;

  // On a closed writer only. Names are UTF-8, at most 259 characters, passed on unchanged
  // (on Windows in the ANSI code page, which must hold every character).
  void Open(const std::string& fileName);  // raises EInOutError
  // The appends and the line end are inline for the usual piece, which fits the buffer's
  // room with a byte to spare and so fills no block: a file takes thousands of them.
  void WriteText(std::string_view text) noexcept {
    // fill_ < BufferSize always holds; said here, it also bounds the copy for the compiler,
    // which cannot see it across calls and would warn of an overrun.
    if (state_ == TState::Open && fill_ < BufferSize && text.size() < BufferSize - fill_) {
      std::memcpy(buffer_ + fill_, text.data(), text.size());
      fill_ += text.size();
      return;
    }
    Append(text.data(), text.size());
  }
  void WriteChar(char ch) noexcept { WriteText(std::string_view(&ch, 1)); }
  void WriteInteger(std::int32_t value) noexcept;
  void WriteReal(Extended value) noexcept;
  void EndLine() {  // raises EInOutError for a failure during this line
    WriteText(std::string_view("\r\n", 2));
    if (isCharacterDevice_ || pendingErrorCode_ != 0) {
      FinishLine();
    }
  }
  void Close();  // raises EInOutError; the file is closed all the same

  bool IsOpen() const { return state_ != TState::Closed; }

  // The record writers tell the observer of each record once its lines are written.
  void SetRecordObserver(TObjectRecordObserver* observer) { recordObserver_ = observer; }
  TObjectRecordObserver* RecordObserver() const { return recordObserver_; }

 private:
  enum class TState { Closed, Open, Failed };
  void Append(const char* data, std::size_t size) noexcept;
  void FinishLine();
  void WriteOutBuffer() noexcept;

  TFileApi& api_;
  TObjectRecordObserver* recordObserver_ = nullptr;
  TState state_ = TState::Closed;
  TFileHandle handle_ = -1;
  bool isCharacterDevice_ = false;
  int pendingErrorCode_ = 0;
  std::size_t fill_ = 0;
  char buffer_[BufferSize];
};

}  // namespace drahtolin
