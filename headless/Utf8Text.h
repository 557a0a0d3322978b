#pragma once

#include <string>
#include <string_view>

namespace drahtolin::headless {

// The layer's texts are UTF-8; the headless edit field edits code points, as a real field
// edits characters. Invalid bytes become U+FFFD, as a toolkit would show them.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace drahtolin::headless
