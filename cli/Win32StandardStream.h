#pragma once

#include <streambuf>
#include <string>

namespace drahtolin {

// A standard stream of a Windows console program for Drahtolin's UTF-8 texts. A console gets
// them through WriteConsoleW, so every character shows whatever the console's code page; a
// file or pipe gets the UTF-8 bytes with CR LF line ends, as Windows text files have them.
// Lines are written at their end, the rest at sync and on destruction. Once a write has
// failed, sync reports it, so that a flushed stream tells whether its text arrived.
class TWin32StandardStreamBuffer final : public std::streambuf {
 public:
  // handle is the stream's HANDLE (GetStdHandle); the buffer does not close it.
  explicit TWin32StandardStreamBuffer(void* handle);
  ~TWin32StandardStreamBuffer() override;
  TWin32StandardStreamBuffer(const TWin32StandardStreamBuffer&) = delete;
  TWin32StandardStreamBuffer& operator=(const TWin32StandardStreamBuffer&) = delete;

  bool IsConsole() const { return isConsole_; }

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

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
