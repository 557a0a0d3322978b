/*
 * Appends strings and floats to a JSON text under construction, each as a complete JSON value.
 */
#include "model3d/JsonText.h"

#include <cstdio>

#include "text/Utf8.h"

namespace drahtolin {

void AppendJsonString(std::string& json, std::string_view text) {
  json += '"';
  for (const char32_t code : DecodeUtf8(std::string(text))) {
    if (code == U'"' || code == U'\\') {
      json += '\\';
      json += static_cast<char>(code);
    } else if (code < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(code));
      json += escape;
    } else {
      AppendUtf8(json, code);
    }
  }
  json += '"';
}

void AppendJsonFloat(std::string& json, float value) {
  // 17 significant digits name every double, and a float is one exactly.
  char text[32];
  // For example, 0.1f is written as 0.10000000149011612.
  std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
  json += text;
}

}  // namespace drahtolin
