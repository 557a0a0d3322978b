// The separator from the Windows regional settings: the thread locale's LOCALE_SDECIMAL, and
// the user's default locale made current again on the notice of changed settings.
#include <windows.h>

#include <gtest/gtest.h>

#include "generator/DecimalParsing.h"
#include "generator/DecimalSeparator.h"

namespace drahtolin {
namespace {

constexpr LCID German = 0x0407;
constexpr LCID English = 0x0409;

class DecimalSeparatorWin32Test : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = ::GetThreadLocale(); }
  void TearDown() override {
    ::SetThreadLocale(saved_);
    SetDecimalSeparator(',');
  }

  LCID saved_ = 0;
};

TEST_F(DecimalSeparatorWin32Test, RefreshReadsTheThreadLocale) {
  struct TCase {
    const char* name;
    LCID locale;
    char separator;
  };
  // Swiss German shows that the separator is the locale's, not its language's.
  const TCase cases[] = {
      {"German", German, ','},
      {"English (United States)", English, '.'},
      {"French", 0x040C, ','},
      {"German (Switzerland)", 0x0807, '.'},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(::SetThreadLocale(c.locale));
    SetDecimalSeparator(c.separator == ',' ? '.' : ',');
    EXPECT_EQ(RefreshDecimalSeparator(), c.separator);
    EXPECT_EQ(DecimalSeparator(), c.separator);
    const std::string text = std::string("4") + c.separator + "25";
    EXPECT_EQ(TextToReal(text), Extended(4.25L));
  }
}

TEST_F(DecimalSeparatorWin32Test, AdoptingTheSettingsMakesTheUserDefaultCurrentAgain) {
  const LCID userDefault = ::GetUserDefaultLCID();
  char userSeparator[4] = {};
  ASSERT_GT(::GetLocaleInfoA(userDefault, LOCALE_SDECIMAL, userSeparator, sizeof userSeparator), 0);
  // A thread locale whose separator differs from the user's, as a program may have set it.
  const LCID other = userSeparator[0] == ',' ? English : German;
  ASSERT_TRUE(::SetThreadLocale(other));
  const char otherSeparator = RefreshDecimalSeparator();
  ASSERT_NE(otherSeparator, userSeparator[0]);

  EXPECT_EQ(AdoptRegionalSettings(), userSeparator[0]);
  EXPECT_EQ(DecimalSeparator(), userSeparator[0]);
  EXPECT_EQ(::GetThreadLocale(), userDefault);
}

}  // namespace
}  // namespace drahtolin
