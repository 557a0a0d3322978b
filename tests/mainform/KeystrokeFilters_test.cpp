// The keystroke filters on their own, without a window: character by character, with the
// shared backspace flag as the key-down and character events leave it.
#include "mainform/KeystrokeFilters.h"

#include <gtest/gtest.h>

#include "generator/DecimalSeparator.h"

#include <ostream>
#include <string>
#include <string_view>

namespace drahtolin {
namespace {

constexpr char32_t Dropped = NullCharacter;

struct TKeystroke {
  const char* Name;
  char32_t Typed;
  char32_t Delivered;
  char Separator = ',';
};

void PrintTo(const TKeystroke& k, std::ostream* os) {
  *os << k.Name;
}

// Filters without a separator of their own read under German regional settings.
class DecimalKeystrokeTest : public ::testing::TestWithParam<TKeystroke> {
 protected:
  void SetUp() override { SetDecimalSeparator(','); }
};

// One ordinary keystroke (key-down, then its character): both forms agree. A typed "." and a
// typed "," both give the separator.
TEST_P(DecimalKeystrokeTest, BothFormsJudgeOneKeystrokeAlike) {
  const TKeystroke& k = GetParam();
  for (const auto form : {TDecimalFilterForm::AlwaysClear, TDecimalFilterForm::ClearOnDrop}) {
    SCOPED_TRACE(form == TDecimalFilterForm::AlwaysClear ? "always clear" : "clear on drop");
    bool flag = true;  // left set by an earlier backspace
    DecimalKeyDown(flag);
    EXPECT_FALSE(flag);
    char32_t key = k.Typed;
    DecimalKeyPress(key, flag, form, k.Separator);
    EXPECT_EQ(key, k.Delivered);
  }
}

const TKeystroke DecimalKeystrokes[] = {
    {"Zero", U'0', U'0'},
    {"Nine", U'9', U'9'},
    {"Comma", U',', U','},
    {"PeriodBecomesComma", U'.', U','},
    {"Backspace", U'\b', U'\b'},
    {"Minus", U'-', Dropped},
    {"Plus", U'+', Dropped},
    {"SmallE", U'e', Dropped},
    {"CapitalE", U'E', Dropped},
    {"Blank", U' ', Dropped},
    {"Enter", U'\r', Dropped},
    {"Escape", U'\x1b', Dropped},
    {"CtrlV", U'\x16', Dropped},
    {"Tab", U'\t', Dropped},
    {"DeleteCharacter", U'\x7f', Dropped},
    {"Umlaut", U'ö', Dropped},
    {"ArabicIndicDigit", U'\u0663', Dropped},
    {"Slash", U'/', Dropped},
    {"PeriodUnderPeriod", U'.', U'.', '.'},
    {"CommaBecomesPeriod", U',', U'.', '.'},
    {"DigitUnderPeriod", U'7', U'7', '.'},
    {"BackspaceUnderPeriod", U'\b', U'\b', '.'},
    {"MinusUnderPeriod", U'-', Dropped, '.'},
    {"ApostropheTypedAsItself", U'\'', U'\'', '\''},
    {"CommaBecomesApostrophe", U',', U'\'', '\''},
    {"PeriodBecomesApostrophe", U'.', U'\'', '\''},
};

INSTANTIATE_TEST_SUITE_P(Characters, DecimalKeystrokeTest, ::testing::ValuesIn(DecimalKeystrokes),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// Without a separator of its own the filter takes the one in force at each keystroke.
TEST(DecimalFilterTest, FollowsTheSeparatorInForce) {
  for (const char separator : {'.', ',', '.'}) {
    SetDecimalSeparator(separator);
    for (const char32_t typed : {U'.', U','}) {
      bool flag = false;
      char32_t key = typed;
      DecimalKeyPress(key, flag, TDecimalFilterForm::ClearOnDrop);
      EXPECT_EQ(key, char32_t(separator));
    }
  }
  SetDecimalSeparator(',');
}

// The forms differ for characters that arrive without a key-down of their own after a
// backspace: clear-on-drop lets them pass until the next key-down, always-clear does not.
TEST(DecimalFilterTest, CharactersWithoutKeyDownAfterBackspace) {
  SetDecimalSeparator(',');
  struct TCase {
    TDecimalFilterForm Form;
    char32_t ExpectedLetter;
    bool FlagAfterLetter;
  };
  for (const TCase& c : {TCase{TDecimalFilterForm::AlwaysClear, Dropped, false},
                         TCase{TDecimalFilterForm::ClearOnDrop, U'x', true}}) {
    SCOPED_TRACE(c.Form == TDecimalFilterForm::AlwaysClear ? "always clear" : "clear on drop");
    bool flag = false;
    DecimalKeyDown(flag);
    char32_t backspace = U'\b';
    DecimalKeyPress(backspace, flag, c.Form);
    EXPECT_EQ(backspace, U'\b');
    char32_t letter = U'x';
    DecimalKeyPress(letter, flag, c.Form);
    EXPECT_EQ(letter, c.ExpectedLetter);
    EXPECT_EQ(flag, c.FlagAfterLetter);
    char32_t period = U'.';
    DecimalKeyPress(period, flag, c.Form);
    EXPECT_EQ(period, U',');  // replaced, whatever the flag
  }
}

// The clear-on-drop form clears the flag only by dropping; a passing digit keeps it.
TEST(DecimalFilterTest, ClearOnDropKeepsFlagForPassingCharacters) {
  bool flag = false;
  char32_t digit = U'5';
  DecimalKeyPress(digit, flag, TDecimalFilterForm::ClearOnDrop);
  EXPECT_FALSE(flag);
  flag = true;
  DecimalKeyPress(digit, flag, TDecimalFilterForm::ClearOnDrop);
  EXPECT_TRUE(flag);
  digit = U'5';
  DecimalKeyPress(digit, flag, TDecimalFilterForm::AlwaysClear);
  EXPECT_FALSE(flag);
}

// A stagger's field takes a sign besides what a numeric field takes, and drops the rest alike.
TEST(SignedDecimalFilterTest, PassesASignAndOtherwiseFiltersAsANumericField) {
  SetDecimalSeparator(',');
  struct TCase {
    char32_t Typed;
    char32_t Delivered;
  };
  for (const TCase& c : {TCase{U'-', U'-'}, TCase{U'+', U'+'}, TCase{U'.', U','}, TCase{U'7', U'7'},
                         TCase{U'e', Dropped}, TCase{U'/', Dropped}}) {
    for (const auto form : {TDecimalFilterForm::AlwaysClear, TDecimalFilterForm::ClearOnDrop}) {
      bool flag = false;
      DecimalKeyDown(flag);
      char32_t key = c.Typed;
      SignedDecimalKeyPress(key, flag, form);
      EXPECT_EQ(key, c.Delivered) << static_cast<unsigned>(c.Typed);
    }
  }
}

// The nine characters a Windows file name cannot hold are dropped; everything else passes,
// control characters and letters beyond ASCII included.
TEST(FileNameFilterTest, DropsExactlyTheCharactersAFileNameCannotHold) {
  for (const char32_t forbidden : std::u32string_view(U"?/\\|\"*:<>")) {
    SCOPED_TRACE("forbidden U+" + std::to_string(static_cast<unsigned>(forbidden)));
    char32_t key = forbidden;
    FileNameKeyPress(key);
    EXPECT_EQ(key, Dropped);
  }
  for (const char32_t allowed : std::u32string_view(U"aZ09 .-_,;'äöüß\b\r\x1b\x16\t\x7f")) {
    SCOPED_TRACE("allowed U+" + std::to_string(static_cast<unsigned>(allowed)));
    char32_t key = allowed;
    FileNameKeyPress(key);
    EXPECT_EQ(key, allowed);
  }
}

}  // namespace
}  // namespace drahtolin
