#pragma once

#include <string>
#include <string_view>

#include "text/TextOutput.h"

namespace drahtolin {

// A standard stream of a Windows console program for Drahtolin's UTF-8 texts. A console gets
// them through WriteConsoleW, so every character shows whatever the console's code page; a
// file or pipe gets the UTF-8 bytes with CR LF line ends, as Windows text files have them.
// Lines are written at their end, the rest at Flush and on destruction. Once a write has
// failed, Flush reports it, so that a flushed stream tells whether its text arrived.
class TWin32StandardStream final : public TTextOutput {
 public:
  // handle is the stream's HANDLE (GetStdHandle); the buffer does not close it.
  explicit TWin32StandardStream(void* handle);
  ~TWin32StandardStream() override;
  TWin32StandardStream(const TWin32StandardStream&) = delete;
  TWin32StandardStream& operator=(const TWin32StandardStream&) = delete;

  bool IsConsole() const { return isConsole_; }

  void Write(std::string_view text) override;
  bool Flush() override;

 private:
  // Lines: up to the last line end; All: everything, but a console keeps back an unfinished
  // UTF-8 sequence until its last byte has come; Final: everything.
  enum class TFlush { Lines, All, Final };
  void WritePending(TFlush flush);
  void WriteToConsole(const std::string& text);
  void WriteToFile(const std::string& text);

  void* handle_;
  bool isConsole_;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace drahtolin
