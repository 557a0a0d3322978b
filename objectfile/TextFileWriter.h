#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "arith/ExtendedReal.h"
#include "objectfile/FileApi.h"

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
  void WriteText(std::string_view text) noexcept;
  void WriteChar(char ch) noexcept;
  void WriteInteger(std::int32_t value) noexcept;
  void WriteReal(Extended value) noexcept;
  void EndLine();  // raises EInOutError for a failure during this line
  void Close();    // raises EInOutError; the file is closed all the same

  bool IsOpen() const { return state_ != TState::Closed; }

 private:
  enum class TState { Closed, Open, Failed };
  void Append(const char* data, std::size_t size) noexcept;
  void WriteOutBuffer() noexcept;

  TFileApi& api_;
  TState state_ = TState::Closed;
  TFileHandle handle_ = -1;
  bool isCharacterDevice_ = false;
  int pendingErrorCode_ = 0;
  std::size_t fill_ = 0;
  char buffer_[BufferSize];
};

}  // namespace drahtolin
