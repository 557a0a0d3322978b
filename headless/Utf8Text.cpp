/*
 * Converts between UTF-8 bytes and code points. Decoding does not stop at malformed input: it puts
 * U+FFFD for the byte at fault and goes on with the next one.
 */
#include "headless/Utf8Text.h"

namespace drahtolin::headless {
namespace {

constexpr char32_t Replacement = U'\uFFFD';

// The number of continuation bytes a lead byte announces, or -1 for a byte that cannot lead.
int ContinuationCount(unsigned char lead) {
  if (lead < 0x80) {
    return 0;
  }
  // 0xC0 and 0xC1 could only lead overlong forms, so two-byte sequences need no overlong check
  // later.
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 1;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 2;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 3;
  }
  return -1;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int more = ContinuationCount(lead);
    // The last continuation byte, at i + more, must lie inside the text. A text ending in E2 82
    // gives two replacements, one per byte.
    if (more < 0 || (more > 0 && i + static_cast<std::size_t>(more) >= text.size())) {
      decoded.push_back(Replacement);
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes. C3 A4 gives 3, then 3 * 64 + 0x24 = 0xE4.
    char32_t code = more == 0 ? lead : (lead & (0x3F >> more));
    bool valid = true;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = valid && (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    const bool overlong = (more == 2 && code < 0x800) || (more == 3 && code < 0x10000);
    const bool outOfRange = code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF);
    if (!valid || overlong || outOfRange) {
      decoded.push_back(Replacement);
      // Only the lead is skipped, so that characters after it survive: E2 41 42 decodes to U+FFFD,
      // A, B.
      ++i;
      continue;
    }
    decoded.push_back(code);
    i += static_cast<std::size_t>(more) + 1;
  }
  return decoded;
}

// Values are not checked here; surrogates or values above 0x10FFFF would give bytes that
// DecodeUtf8 does not turn back into them.
std::string EncodeUtf8(std::u32string_view text) {
  std::string encoded;
  for (const char32_t code : text) {
    if (code < 0x80) {
      encoded.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      encoded.push_back(static_cast<char>(0xC0 | (code >> 6)));
      encoded.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      encoded.push_back(static_cast<char>(0xE0 | (code >> 12)));
      encoded.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      encoded.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      encoded.push_back(static_cast<char>(0xF0 | (code >> 18)));
      encoded.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      encoded.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      encoded.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return encoded;
}

}  // namespace drahtolin::headless
