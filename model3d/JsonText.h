#pragma once

#include <string>
#include <string_view>

namespace drahtolin {

// The two JSON pieces the glTF document needs and no library of ours has.

// Appends text as a JSON string: quoted, with quotes, backslashes and control characters
// escaped, and each byte that begins no valid UTF-8 sequence as U+FFFD, since JSON is UTF-8.
void AppendJsonString(std::string& json, std::string_view text);

// Appends a float32 as the decimal of its exact value, which every JSON reader reads back to
// the same double, and so to the same float.
void AppendJsonFloat(std::string& json, float value);

}  // namespace drahtolin
