#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace drahtolin {

// The character sets a table comes in. Without a byte order mark a table is UTF-8 when all
// its bytes are, and Windows-1252 (what a spreadsheet's "CSV (Trennzeichen-getrennt)" writes
// under German settings) when none of its bytes form a character of more than one byte in
// UTF-8; a table of both is refused, as it would be read wrongly either way.
enum class TTableEncoding { Utf8, Windows1252, Utf16LE, Utf16BE };

// The byte order mark at the start of a table: its length (0 for none) and the encoding it
// names. start holds at least the table's first four bytes, or all of a shorter table.
std::size_t ByteOrderMarkOf(std::string_view start, TTableEncoding& encoding);

// Watches a table's bytes without a byte order mark, in pieces of any size, for whether they
// are UTF-8: counts its lines (ended by CR, LF or CR LF) and notes the first that holds a
// byte that is no part of a valid sequence.
class TUtf8Watch {
 public:
  void Feed(const char* data, std::size_t size);
  // The end of the bytes: a sequence cut off there is invalid.
  void Finish();

  bool SawMultibyte() const { return sawMultibyte_; }
  // The first line with an invalid byte; 0 for none.
  std::int64_t FirstInvalidLine() const { return firstInvalidLine_; }

 private:
  void Invalid();

  std::string sequence_;  // the bytes of a sequence not complete yet
  std::int64_t line_ = 1;
  bool afterCr_ = false;
  bool sawMultibyte_ = false;
  std::int64_t firstInvalidLine_ = 0;
};

// Where UTF-16 is damaged: a surrogate without its other half, or a byte left over at the end.
struct TUtf16Damage {
  std::int64_t Line = 0;  // 0: none
  std::int64_t Column = 0;
  std::string What;
};

// Turns a table's bytes into UTF-8, piece by piece; a sequence may be split between pieces.
class TTableDecoder {
 public:
  explicit TTableDecoder(TTableEncoding encoding) : encoding_(encoding) {}

  void Decode(const char* data, std::size_t size, std::string& out);
  // The end of the bytes: a UTF-16 unit or pair cut off there becomes U+FFFD.
  void Finish(std::string& out);
  // The first damage in UTF-16 so far, by line and column (characters from 1); such damage
  // becomes U+FFFD, and a table with it is refused.
  const TUtf16Damage& Damage() const { return damage_; }

 private:
  void DecodeUtf16(const char* data, std::size_t size, std::string& out);
  void AppendUnit(std::string& out, char32_t code);
  void Damaged(std::string what);

  TTableEncoding encoding_;
  std::string carry_;  // bytes of a UTF-16 unit not complete yet
  char16_t highSurrogate_ = 0;
  std::int64_t line_ = 1;
  std::int64_t column_ = 0;
  bool afterCr_ = false;
  TUtf16Damage damage_;
};

}  // namespace drahtolin
