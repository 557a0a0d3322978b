/*
 * Decodes and encodes UTF-8 by hand. DecodeUtf8At does the checking: it takes the sequence size
 * from the lead byte, gathers six bits from each continuation byte and refuses a result that fails
 * the range tests. DecodeUtf8 and CodePointCount walk a text with it in equal steps, so their
 * results agree in length. AppendUtf8 goes the other way, and EncodeUtf8 calls it for each code
 * point.
 */
#include "text/Utf8.h"

namespace drahtolin {

std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    return 2;
  }
  if ((lead & 0xF0) == 0xE0) {
    return 3;
  }
  if ((lead & 0xF8) == 0xF0) {
    return 4;
  }
  return 0;
}

// Needs i < text.size(). Failure shows in length alone: a zero byte in the text also returns 0,
// but with length 1.
char32_t DecodeUtf8At(const std::string& text, std::size_t i, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  length = 0;
  const std::size_t size = Utf8SequenceLength(lead);
  if (size == 1) {
    length = 1;
    return lead;
  }
  if (size == 0) {
    return 0;
  }
  // The payload bits of the lead byte, and the smallest code point that needs this many
  // bytes (a smaller one is an overlong form).
  static constexpr unsigned char LeadBits[5] = {0, 0, 0x1F, 0x0F, 0x07};
  static constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t code = lead & LeadBits[size];
  const char32_t smallest = Smallest[size];
  // Checked before the loop, so text[i + k] stays inside the text: E2 82 at the end needs 3 bytes,
  // has 2 and fails.
  if (text.size() - i < size) {
    return 0;
  }
  for (std::size_t k = 1; k < size; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if (!IsUtf8Continuation(next)) {
      return 0;
    }
    // For E2 82 AC the code grows from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (next & 0x3F);
  }
  // C0 80 decodes to 0, below 0x80, and fails here as overlong. Lead bytes F5 to F7 pass as
  // four-byte leads and fail here by exceeding 0x10FFFF.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return 0;
  }
  length = size;
  return code;
}

void AppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // 0x20AC gives E2, 82, AC: the top 4 bits, then twice 6 bits.
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string decoded;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length;
    const char32_t code = DecodeUtf8At(text, i, length);
    decoded.push_back(length == 0 ? U'\uFFFD' : code);
    // After a failure only one byte is skipped, so a good character right behind it survives: E2
    // 41 becomes U+FFFD and "A".
    i += length == 0 ? 1 : length;
  }
  return decoded;
}

std::size_t CodePointCount(const std::string& text) {
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length;
    DecodeUtf8At(text, i, length);
    // Must step exactly as DecodeUtf8 does, or the count would differ from the decoded length.
    i += length == 0 ? 1 : length;
    ++count;
  }
  return count;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string encoded;
  for (const char32_t code : text) {
    AppendUtf8(encoded, code);
  }
  return encoded;
}

}  // namespace drahtolin
