// The names the browser's downloads refuse, with the numbers Windows gives them, and the
// messages the error box shows for them.
#include "objectfile/WindowsFileNames.h"

#include <gtest/gtest.h>

#include <string>

#include "objectfile/InOutError.h"

namespace drahtolin {
namespace {

// Joins whole strings, so a character of several UTF-8 bytes can be repeated, which
// std::string(count, char) cannot do. With times at zero or below the result is empty.
std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int k = 0; k < times; ++k) {
    repeated += text;
  }
  return repeated;
}

// Name is a std::string because one case has a NUL inside, where a const char* would end.
struct TNameCase {
  const char* What;
  std::string Name;
  int Error;
  const char* Message;
};

TEST(WindowsFileNamesTest, RefusedNamesGetWindowsNumbersAndMessages) {
  // Some cases fix which number wins: 300 letters alone give 206, but with a "*" behind them 123.
  // Length counts in UTF-16 units: 128 clefs at two units each make 256, one more than the next
  // test lets pass. The literal with \xFC is split because the d after it would be read as a
  // further hex digit.
  const TNameCase cases[] = {
      {"a wildcard", "neu*.qvlobj", 123, "E/A-Fehler 123"},
      {"a question mark", "neu?.qvlobj", 123, "E/A-Fehler 123"},
      {"angle brackets", "a<b>.qvlobj", 123, "E/A-Fehler 123"},
      {"a colon", "C:neu.qvlobj", 123, "E/A-Fehler 123"},
      {"a quotation mark", "\"neu\".qvlobj", 123, "E/A-Fehler 123"},
      {"a bar", "a|b.qvlobj", 123, "E/A-Fehler 123"},
      {"a tab", "a\tb.qvlobj", 123, "E/A-Fehler 123"},
      {"NUL inside", std::string("alt.qvlobj") + '\0' + "x", 123, "E/A-Fehler 123"},
      {"no valid UTF-8",
       "S\xFC"
       "d.qvlobj",
       123, "E/A-Fehler 123"},
      {"a wildcard in a long name", std::string(300, 'p') + "*", 123, "E/A-Fehler 123"},
      {"300 characters", std::string(300, 'p'), 206, "E/A-Fehler 206"},
      {"128 characters beyond the BMP", Repeated("\xF0\x9D\x84\x9E", 128), 206, "E/A-Fehler 206"},
      {"a folder", "fehlt/neu.qvlobj", 3, "Ungültiger Dateiname"},
      {"a Windows folder", "fehlt\\neu.qvlobj", 3, "Ungültiger Dateiname"},
      {"no name", "", 3, "Ungültiger Dateiname"},
      {"dots only", "...", 5, "Dateizugriff verweigert"},
      {"a space", " ", 5, "Dateizugriff verweigert"},
  };
  for (const TNameCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(WindowsFileNameError(c.Name), c.Error);
    EXPECT_EQ(InOutErrorMessage(WindowsFileNameError(c.Name)), c.Message);
  }
}

TEST(WindowsFileNamesTest, NamesWindowsCreatesPass) {
  const std::string longest(255, 'p');
  // U+1D11E takes two UTF-16 units: 254 of them and one more.
  const std::string clef127 = Repeated("\xF0\x9D\x84\x9E", 127);
  for (const std::string& name :
       {std::string("QTW.qvlobj"), std::string("Süd.qvlobj"), std::string("Ωmega.qvlobj"),
        std::string("a b.c d"), std::string("-"), longest, clef127 + "a"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WindowsFileNameError(name), 0);
  }
}

TEST(WindowsFileNamesTest, DotsAndSpacesAtTheEndAreDropped) {
  const struct {
    const char* Name;
    const char* Created;
  } cases[] = {{"a.qvlobj", "a.qvlobj"},     {"a.qvlobj.", "a.qvlobj"},
               {"a.qvlobj . .", "a.qvlobj"}, {" a b.qvlobj", " a b.qvlobj"},
               {".qvlobj", ".qvlobj"},       {"a..b", "a..b"}};
  // The whole run at the end goes, dots and spaces mixed: "a.qvlobj . ." loses four characters. A
  // leading space and dots inside the name stay.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(WindowsFileNameError(c.Name), 0);
    EXPECT_EQ(WindowsCreatedName(c.Name), c.Created);
  }
}

}  // namespace
}  // namespace drahtolin
