#include "cli/TableText.h"

#include <string_view>

#include "text/Utf8.h"

namespace drahtolin {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The code points of the bytes 80 to 9F; the rest of Windows-1252 is Latin-1. Our own table:
// iconv refuses the unassigned bytes and differs between platforms, and thirty-two entries
// need no library.
constexpr char32_t HighControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

bool IsValidUtf8(const std::string& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t length;
    DecodeUtf8At(bytes, i, length);
    if (length == 0) {
      return false;
    }
    i += length;
  }
  return true;
}

std::string Windows1252ToUtf8(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else if (byte < 0xA0) {
      AppendUtf8(text, HighControlRange[byte - 0x80]);
    } else {
      AppendUtf8(text, byte);
    }
  }
  return text;
}

std::string TableTextAsUtf8(const std::string& bytes) {
  // The mark is dropped in either reading: as Windows-1252 it would be the three letters
  // "ï»¿", which no table means.
  const std::string body =
      bytes.starts_with(ByteOrderMark) ? bytes.substr(ByteOrderMark.size()) : bytes;
  return IsValidUtf8(body) ? body : Windows1252ToUtf8(body);
}

}  // namespace drahtolin
