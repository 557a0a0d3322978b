// The one UTF-8 decoder: what it accepts, what it refuses, and how refused bytes count.
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace drahtolin {
namespace {

TEST(Utf8Test, DecodesOnlyShortestFormsOfRealCharacters) {
  const struct {
    const char* Bytes;
    char32_t Code;
    std::size_t Length;  // 0: refused
  } cases[] = {
      {"A", U'A', 1},
      {"\xC3\xA4", U'\u00E4', 2},
      {"\xE2\x82\xAC", U'\u20AC', 3},
      {"\xF0\x9F\x9A\x86", U'\U0001F686', 4},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
      {"\xC1\xBF", 0, 0},              // overlong form of U+007F
      {"\xE0\x9F\xBF", 0, 0},          // overlong form of U+07FF
      {"\xF0\x8F\xBF\xBF", 0, 0},      // overlong form of U+FFFF
      {"\xED\x9F\xBF", U'\uD7FF', 3},  // the last code point before the surrogates
      {"\xED\xA0\x80", 0, 0},          // U+D800, the first surrogate
      {"\xED\xAF\xBF", 0, 0},          // U+DBFF, the last high surrogate
      {"\xED\xB0\x80", 0, 0},          // U+DC00, the first low surrogate
      {"\xED\xBF\xBF", 0, 0},          // U+DFFF, the last surrogate
      {"\xEE\x80\x80", U'\uE000', 3},  // the first code point after them
      {"\xF4\x90\x80\x80", 0, 0},      // beyond U+10FFFF
      {"\xE2\x82", 0, 0},              // cut off
      {"\xC3\x41", 0, 0},              // no continuation byte
      {"\x80", 0, 0},                  // a continuation byte alone
      {"\xF8\x88\x80\x80\x80", 0, 0},  // five-byte lead
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.Bytes)));
    std::size_t length = 99;
    EXPECT_EQ(DecodeUtf8At(c.Bytes, 0, length), c.Code);
    EXPECT_EQ(length, c.Length);
  }
}

TEST(Utf8Test, EveryRefusedByteIsOneReplacementCharacter) {
  const std::string text =
      "a\xC3\xA4\x80\xE2\x82"
      "b";
  EXPECT_EQ(DecodeUtf8(text), U"a\u00E4\uFFFD\uFFFD\uFFFDb");
  EXPECT_EQ(CodePointCount(text), 6u);
  EXPECT_EQ(CodePointCount(std::string(259, 'n')), 259u);
  // A surrogate's three bytes begin no valid sequence, so each is refused on its own.
  EXPECT_EQ(DecodeUtf8("\xED\xBF\xBF"), U"\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(CodePointCount("x\xED\xA0\x80"), 4u);
}

TEST(Utf8Test, EncodingGivesBackTheBytesOfEveryLength) {
  const std::u32string codes = U"A\u00E4\u20AC\U0001F686\U0010FFFF";
  const std::string bytes = EncodeUtf8(codes);
  EXPECT_EQ(bytes, "A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x9A\x86\xF4\x8F\xBF\xBF");
  EXPECT_EQ(DecodeUtf8(bytes), codes);
}

TEST(Utf8Test, SequenceLengthFromTheLeadByte) {
  const struct {
    unsigned char Lead;
    std::size_t Length;
    bool Continuation;
  } cases[] = {
      {0x00, 1, false}, {0x7F, 1, false}, {0x80, 0, true},  {0xBF, 0, true},
      {0xC2, 2, false}, {0xDF, 2, false}, {0xE0, 3, false}, {0xEF, 3, false},
      {0xF0, 4, false}, {0xF7, 4, false}, {0xF8, 0, false}, {0xFF, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Lead));
    EXPECT_EQ(Utf8SequenceLength(c.Lead), c.Length);
    EXPECT_EQ(IsUtf8Continuation(c.Lead), c.Continuation);
  }
}

}  // namespace
}  // namespace drahtolin
