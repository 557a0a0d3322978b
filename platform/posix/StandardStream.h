#pragma once

#include <string_view>

#include "text/TextOutput.h"

namespace drahtolin {

// A standard stream of a POSIX program (a file descriptor, such as STDERR_FILENO): every text
// is handed to write(2) at once and whole, so that a message stands on the stream before
// anything that follows it and nothing waits for the exit. A write that a signal interrupts
// goes on; after one that fails, nothing more is written. SIGPIPE keeps its action: a reader
// that went away (drahtolin-cli --help | head -1) ends the program as it ends any filter.
class TPosixStandardStream final : public TTextOutput {
 public:
  explicit TPosixStandardStream(int descriptor) : descriptor_(descriptor) {}

  void Write(std::string_view text) override;
  bool Flush() override { return !failed_; }

 private:
  int descriptor_;
  bool failed_ = false;
};

}  // namespace drahtolin
