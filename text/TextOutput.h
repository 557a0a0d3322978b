#pragma once

#include <string>
#include <string_view>

namespace drahtolin {

// Where a program's messages go, one UTF-8 text after another. The command line's standard
// streams are sinks of their own over the system's write calls rather than iostreams, whose
// start-up (the eight standard streams and every locale facet) would cost a short run more
// than its work. A failed write is remembered, not raised, so that a closed or full stream
// never ends a run early; Flush tells.
class TTextOutput {
 public:
  virtual ~TTextOutput() = default;

  virtual void Write(std::string_view text) = 0;
  // Writes whatever is still kept back; answers whether every text so far has arrived.
  virtual bool Flush() = 0;
};

// Keeps the texts in memory: for messages that are gathered before they are shown, and for
// tests.
class TStringOutput final : public TTextOutput {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  bool Flush() override { return true; }

  const std::string& Text() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace drahtolin
