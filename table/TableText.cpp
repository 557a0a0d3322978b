/*
 * Detects a table's byte order mark, checks bytes for valid UTF-8 and converts the four encodings
 * to UTF-8. TUtf8Watch and TTableDecoder take a table in pieces and carry unfinished sequences and
 * a preceding CR in their members, so one object serves one table, fed in order. Finish belongs
 * after the last piece, as only then is an incomplete sequence known to be cut off.
 */
#include "table/TableText.h"

#include "text/Utf8.h"

namespace drahtolin {

namespace {

// The code points of the bytes 80 to 9F; the rest of Windows-1252 is Latin-1. Our own table:
// iconv refuses the unassigned bytes and differs between platforms, and thirty-two entries
// need no library.
constexpr char32_t HighControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t Replacement = 0xFFFD;

void AppendWindows1252(std::string& text, char c) {
  // Where char is signed, bytes from 80 up would be negative and pass as ASCII without this cast.
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x80) {
    text += c;
  } else if (byte < 0xA0) {
    AppendUtf8(text, HighControlRange[byte - 0x80]);
  } else {
    AppendUtf8(text, byte);
  }
}

}  // namespace

std::size_t ByteOrderMarkOf(std::string_view start, TTableEncoding& encoding) {
  if (start.starts_with("\xEF\xBB\xBF")) {
    encoding = TTableEncoding::Utf8;
    return 3;
  }
  if (start.starts_with("\xFF\xFE")) {
    encoding = TTableEncoding::Utf16LE;
    return 2;
  }
  if (start.starts_with("\xFE\xFF")) {
    encoding = TTableEncoding::Utf16BE;
    return 2;
  }
  // Also set without a mark, so only the returned 0 tells the two cases apart.
  encoding = TTableEncoding::Utf8;
  return 0;
}

void TUtf8Watch::Invalid() {
  if (firstInvalidLine_ == 0) {
    firstInvalidLine_ = line_;
  }
  sequence_.clear();
}

// The bytes of a sequence are gathered until it is complete and then judged by the one UTF-8
// decoder; a byte that cannot continue it ends it as invalid and begins anew.
void TUtf8Watch::Feed(const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    if (!sequence_.empty()) {
      if (IsUtf8Continuation(byte)) {
        sequence_ += static_cast<char>(byte);
        if (sequence_.size() == Utf8SequenceLength(static_cast<unsigned char>(sequence_[0]))) {
          std::size_t length = 0;
          DecodeUtf8At(sequence_, 0, length);
          // A fitting number of continuation bytes is not enough: length still 0 means the decoder
          // refused the sequence.
          if (length == 0) {
            Invalid();
          } else {
            sawMultibyte_ = true;
            sequence_.clear();
          }
        }
        continue;
      }
      Invalid();
    }
    if (byte == '\r' || (byte == '\n' && !afterCr_)) {
      ++line_;
    }
    afterCr_ = byte == '\r';
    if (byte < 0x80) {
      continue;
    }
    if (Utf8SequenceLength(byte) < 2) {
      Invalid();
    } else {
      sequence_ += static_cast<char>(byte);
    }
  }
}

void TUtf8Watch::Finish() {
  if (!sequence_.empty()) {
    Invalid();
  }
}

void TTableDecoder::Decode(const char* data, std::size_t size, std::string& out) {
  switch (encoding_) {
    case TTableEncoding::Utf8:
      out.append(data, size);
      return;
    case TTableEncoding::Windows1252:
      for (std::size_t i = 0; i < size; ++i) {
        AppendWindows1252(out, data[i]);
      }
      return;
    case TTableEncoding::Utf16LE:
    case TTableEncoding::Utf16BE:
      DecodeUtf16(data, size, out);
      return;
  }
}

void TTableDecoder::AppendUnit(std::string& out, char32_t code) {
  if (code == '\r' || (code == '\n' && !afterCr_)) {
    ++line_;
    column_ = 0;
  } else if (code != '\n') {
    ++column_;
  }
  afterCr_ = code == '\r';
  AppendUtf8(out, code);
}

void TTableDecoder::Damaged(std::string what) {
  // column_ + 1 is the place of the replacement about to be written, so callers report damage
  // before AppendUnit.
  if (damage_.Line == 0) {
    damage_ = {line_, column_ + 1, std::move(what)};
  }
}

void TTableDecoder::DecodeUtf16(const char* data, std::size_t size, std::string& out) {
  const bool little = encoding_ == TTableEncoding::Utf16LE;
  for (std::size_t i = 0; i < size; ++i) {
    carry_ += data[i];
    if (carry_.size() < 2) {
      continue;
    }
    const auto first = static_cast<unsigned char>(carry_[0]);
    const auto second = static_cast<unsigned char>(carry_[1]);
    carry_.clear();
    const auto unit = static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
    if (highSurrogate_ != 0) {
      const char16_t high = highSurrogate_;
      highSurrogate_ = 0;
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        // For example D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        AppendUnit(out, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00));
        continue;
      }
      Damaged("ein erstes Ersatzzeichen (Surrogat) ohne das zweite");
      // No continue here: the current unit is still handled below, so D83D 0041 gives U+FFFD and
      // then A.
      AppendUnit(out, Replacement);
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      highSurrogate_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      Damaged("ein zweites Ersatzzeichen (Surrogat) ohne das erste");
      AppendUnit(out, Replacement);
    } else {
      AppendUnit(out, unit);
    }
  }
}

void TTableDecoder::Finish(std::string& out) {
  // The pending surrogate came before any leftover byte, so it goes first; with both, two U+FFFD
  // are written and the surrogate's damage is kept.
  if (highSurrogate_ != 0) {
    Damaged("ein erstes Ersatzzeichen (Surrogat) ohne das zweite");
    AppendUnit(out, Replacement);
  }
  if (!carry_.empty()) {
    Damaged("ein einzelnes Byte am Ende, UTF-16 hat zwei je Einheit");
    AppendUnit(out, Replacement);
  }
  highSurrogate_ = 0;
  carry_.clear();
}

}  // namespace drahtolin
