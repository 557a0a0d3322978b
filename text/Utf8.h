#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drahtolin {

// The code point that begins at text[i], setting length to its bytes; length 0 when the
// bytes there are no valid UTF-8 (not the shortest form, a surrogate, beyond U+10FFFF, cut
// off), and then the answer is 0.
char32_t DecodeUtf8At(const std::string& text, std::size_t i, std::size_t& length);

// Appends the UTF-8 bytes of a code point.
void AppendUtf8(std::string& text, char32_t code);

// The text's code points; each byte that begins no valid sequence becomes U+FFFD, as a
// toolkit shows it.
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace drahtolin
