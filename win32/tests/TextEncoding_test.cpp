// The code-page boundary of the Win32 backend, on the Windows Latin 1 code page (1252) that
// German and English Windows use.
#include "win32/TextEncoding.h"

#include <gtest/gtest.h>

#include "win32/WindowsApi.h"

namespace drahtolin::win32 {
namespace {

// Fixture that runs every test here only where the process uses code page 1252, since the expected
// bytes hold for that page alone.
class TextEncodingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so another code page reports a skip
    // instead of a failure.
    if (GetACP() != 1252) {
      GTEST_SKIP() << "ANSI code page " << GetACP() << ", not 1252";
    }
  }
};

struct TByteCase {
  unsigned char Byte;
  TKeyChar Character;
};

TEST_F(TextEncodingTest, WmCharBytesBecomeTheirCharactersAndBack) {
  const TByteCase cases[] = {
      {'a', U'a'},       {',', U','}, {'.', U'.'}, {0x08, U'\b'}, {0xE4, U'\u00E4'},  // ä
      {0xF6, U'\u00F6'},                                                              // ö
      {0xDF, U'\u00DF'},                                                              // ß
      {0x80, U'\u20AC'},  // the euro sign, where 1252 differs from Latin 1
  };
  for (const TByteCase& c : cases) {
    // The byte is cast to int so that a failure prints its number, not a possibly unprintable
    // character.
    EXPECT_EQ(KeyCharOfAnsiByte(c.Byte), c.Character) << static_cast<int>(c.Byte);
    EXPECT_EQ(AnsiByteOfKeyChar(c.Character), c.Byte) << static_cast<int>(c.Byte);
  }
}

// The first three are valid characters that 1252 lacks; 0xD800 is half of a surrogate pair, and
// 0x110000 lies one past the last code point, 0x10FFFF.
TEST_F(TextEncodingTest, CharactersTheCodePageLacksHaveNoByte) {
  // Not "?": a replaced character that the field cannot hold is dropped, not changed.
  for (const TKeyChar character :
       {U'\u0416', U'\u4E2D', U'\U0001F600', TKeyChar{0xD800}, TKeyChar{0x110000}}) {
    EXPECT_EQ(AnsiByteOfKeyChar(character), std::nullopt) << static_cast<unsigned>(character);
  }
}

struct TTextCase {
  const char* Utf8;
  const char* Ansi;
};

// The path literal is split after \xDF because a hex escape swallows every hex digit that follows,
// and the next letter, "e", is one.
TEST_F(TextEncodingTest, TextsCrossBetweenUtf8AndTheCodePage) {
  const TTextCase cases[] = {
      {"", ""},
      {"QTW.qvlobj", "QTW.qvlobj"},
      {"Fahrdrahth\u00F6he", "Fahrdrahth\xF6he"},
      {"'1,2,3' ist kein g\u00FCltiger Gleitkommawert.",
       "'1,2,3' ist kein g\xFCltiger Gleitkommawert."},
      {"Bitte Gleisabst\u00E4nde eingeben!", "Bitte Gleisabst\xE4nde eingeben!"},
      {"C:\\Daten\\Gr\u00FC\u00DFe \u20AC.qvlobj",
       "C:\\Daten\\Gr\xFC\xDF"
       "e \x80.qvlobj"},
  };
  for (const TTextCase& c : cases) {
    EXPECT_EQ(AnsiFromUtf8(c.Utf8), c.Ansi) << c.Utf8;
    EXPECT_EQ(Utf8FromAnsi(c.Ansi), c.Utf8) << c.Utf8;
  }
}

// The last character needs two UTF-16 units, so the round trip also covers surrogate pairs.
TEST_F(TextEncodingTest, UnicodeTextsKeepEveryCharacter) {
  const std::string text = "\u00E4 \u0416 \U0001F600";
  EXPECT_EQ(WideFromUtf8(text), std::wstring(L"\u00E4 \u0416 \U0001F600"));
  EXPECT_EQ(Utf8FromWide(WideFromUtf8(text)), text);
}

}  // namespace
}  // namespace drahtolin::win32
