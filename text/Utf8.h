#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The one UTF-8 decoder and encoder of every layer: Drahtolin holds all its texts in UTF-8.
namespace drahtolin {

// The bytes of the sequence that this byte begins (1 to 4); 0 for a continuation byte or a
// byte that begins none.
std::size_t Utf8SequenceLength(unsigned char lead);
// Whether the byte continues a sequence (10xxxxxx).
constexpr bool IsUtf8Continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The code point that begins at text[i], setting length to its bytes; length 0 when the
// bytes there are no valid UTF-8 (not the shortest form, a surrogate, beyond U+10FFFF, cut
// off), and then the answer is 0.
char32_t DecodeUtf8At(const std::string& text, std::size_t i, std::size_t& length);

// Appends the UTF-8 bytes of a code point.
void AppendUtf8(std::string& text, char32_t code);

// The text's code points; each byte that begins no valid sequence becomes U+FFFD, as a
// toolkit shows it.
std::u32string DecodeUtf8(const std::string& text);
// The characters of the text as DecodeUtf8 gives them.
std::size_t CodePointCount(const std::string& text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace drahtolin
