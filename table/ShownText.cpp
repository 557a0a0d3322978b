/*
 * Makes text from a table fit for a message. A cheap byte scan clears most plain text without
 * decoding; the rest is rewritten by one loop, whose limit alone differs between its two callers.
 */
#include "table/ShownText.h"

#include <algorithm>
#include <cstdio>

#include "text/Utf8.h"

namespace drahtolin {

namespace {

bool IsControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

std::string ShownUpTo(const std::string& text, std::size_t limit);

}  // namespace

bool NeedsShowing(const std::string& text) {
  // Decoding only where a byte hints at it: 0xC2 leads U+0080 to U+00BF, the C1 controls
  // among them.
  bool suspect = text.size() > MaxShownCharacters;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    suspect = suspect || byte < 0x20 || byte == 0x7F || byte == 0xC2;
  }
  if (!suspect) {
    return false;
  }
  const std::u32string codes = DecodeUtf8(text);
  // The size in bytes was only a hint: 50 letters "ä" are 100 bytes, yet 50 characters, so the
  // answer is false.
  return codes.size() > MaxShownCharacters || std::any_of(codes.begin(), codes.end(), IsControl);
}

std::string ShownText(const std::string& text) {
  if (!NeedsShowing(text)) {
    return text;
  }
  return ShownUpTo(text, MaxShownCharacters);
}

std::string VisibleText(const std::string& text) {
  if (!NeedsShowing(text)) {
    return text;
  }
  return ShownUpTo(text, std::string::npos);
}

std::string RowListText(const std::string& listed, std::size_t listedCount, std::size_t total) {
  if (total <= listedCount) {
    return listed;
  }
  // The return above keeps this unsigned difference from wrapping; 14 rows with 2 listed leave 12.
  const std::size_t more = total - listedCount;
  return listed + " und " + std::to_string(more) + " weitere";
}

namespace {

std::string ShownUpTo(const std::string& text, std::size_t limit) {
  const std::u32string codes = DecodeUtf8(text);
  std::string shown;
  std::size_t count = 0;
  for (const char32_t code : codes) {
    // Tested before a further character is added, so a text of exactly limit characters gets no
    // ellipsis.
    if (count == limit) {
      shown += "\u2026";
      break;
    }
    ++count;
    if (code < 0x20) {
      AppendUtf8(shown, 0x2400 + code);
    } else if (code == 0x7F) {
      // The offset above serves only the C0 range: ESC, 0x1B, gives 0x241B, but 0x7F would give
      // 0x247F.
      AppendUtf8(shown, 0x2421);
    } else if (IsControl(code)) {
      char hex[16];  // "<U+" and up to eight digits of any unsigned value, ">"
      std::snprintf(hex, sizeof hex, "<U+%04X>", static_cast<unsigned>(code));
      shown += hex;
    } else {
      AppendUtf8(shown, code);
    }
  }
  return shown;
}

}  // namespace

}  // namespace drahtolin
