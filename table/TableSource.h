#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "arith/Exception.h"

namespace drahtolin {

// The table's bytes could not be read (any more).
class ETableReadError : public Exception {
 public:
  ETableReadError() : Exception("Tabelle kann nicht gelesen werden") {}
};

// The copy of a table read once could not be kept in the temporary folder (full, or not
// writable).
class ETableSpoolError : public ETableReadError {};

// The bytes of a table, to be read from the start as often as needed: a table is read once
// to learn its character set and size, once to check its rows and once to write them, so
// that it never has to be held in memory.
class TTableSource {
 public:
  virtual ~TTableSource() = default;
  // Reads from the first byte again; raises ETableReadError.
  virtual void Restart() = 0;
  // Up to size bytes, 0 only at the end; raises ETableReadError.
  virtual std::size_t Read(char* data, std::size_t size) = 0;
  // Whether the file was written since its first reading began, where the system tells.
  virtual bool Changed() { return false; }
};

// The table's file was written while the run read it again.
class ETableChangedError : public ETableReadError {};

// A table held as a text (tests, fuzzing).
class TTextTableSource final : public TTableSource {
 public:
  explicit TTextTableSource(std::string bytes) : bytes_(std::move(bytes)) {}
  void Restart() override { at_ = 0; }
  std::size_t Read(char* data, std::size_t size) override;

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

// A table from a C stream that can be read only once (standard input, a pipe); it is read
// as it is opened, the standard input on Windows in text mode as a console gives it.
class TFileOnceTableSource final : public TTableSource {
 public:
  explicit TFileOnceTableSource(std::FILE* in) : in_(in) {}
  // A second reading raises ETableReadError.
  void Restart() override;
  std::size_t Read(char* data, std::size_t size) override;

 private:
  std::FILE* in_;
  bool started_ = false;
};

// A table that can be read only once, copied while it is first read into an unnamed
// temporary file that the system removes at the end. Its memory stays small whatever the
// table's size; the disk holds one copy, and no more of it than the first reading took, so
// that the reader's limits end an endless stream (/dev/zero) as they end a file.
class TSpooledTableSource final : public TTableSource {
 public:
  // openSpool makes the unnamed file, nullptr when it cannot.
  TSpooledTableSource(std::unique_ptr<TTableSource> once, std::FILE* (*openSpool)(void*),
                      void* context)
      : once_(std::move(once)), openSpool_(openSpool), context_(context) {}
  ~TSpooledTableSource() override;
  TSpooledTableSource(const TSpooledTableSource&) = delete;
  TSpooledTableSource& operator=(const TSpooledTableSource&) = delete;

  // Each reading reads the copy as far as it goes, then the stream, copying it. Raises
  // ETableReadError when the stream fails, ETableSpoolError when the copy does.
  void Restart() override;
  std::size_t Read(char* data, std::size_t size) override;

 private:
  std::unique_ptr<TTableSource> once_;
  std::FILE* (*openSpool_)(void*);
  void* context_;
  std::FILE* spool_ = nullptr;
  bool copying_ = false;
  std::uint64_t copied_ = 0;  // bytes in the copy
  std::uint64_t at_ = 0;      // where the reading is
};

}  // namespace drahtolin
