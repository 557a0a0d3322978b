// The keystroke filters on their own, without a window: character by character, with the
// shared backspace flag as the key-down and character events leave it.
#include <QTest>

#include "generator/DecimalSeparator.h"
#include "mainform/KeystrokeFilters.h"

using drahtolin::TDecimalFilterForm;

Q_DECLARE_METATYPE(TDecimalFilterForm)

namespace {

constexpr char32_t Dropped = drahtolin::NullCharacter;

class FiltersTest : public QObject {
  Q_OBJECT

 private slots:
  // Filters without a separator of their own read under German regional settings.
  void init() { drahtolin::SetDecimalSeparator(','); }

  // One ordinary keystroke (key-down, then its character): both forms agree. A typed "." and
  // a typed "," both give the separator.
  void DecimalFilterJudgesOneKeystroke_data() {
    QTest::addColumn<char>("separator");
    QTest::addColumn<char32_t>("typed");
    QTest::addColumn<char32_t>("delivered");
    {
      const auto row = [](const char* what, char32_t typed, char32_t delivered) {
        QTest::newRow(what) << ',' << typed << delivered;
      };
      row("0", U'0', U'0');
      row("9", U'9', U'9');
      row("comma", U',', U',');
      row("period becomes comma", U'.', U',');
      row("backspace", U'\b', U'\b');
      row("minus", U'-', Dropped);
      row("plus", U'+', Dropped);
      row("e", U'e', Dropped);
      row("E", U'E', Dropped);
      row("blank", U' ', Dropped);
      row("enter", U'\r', Dropped);
      row("escape", U'\x1b', Dropped);
      row("ctrl+v", U'\x16', Dropped);
      row("tab", U'\t', Dropped);
      row("delete char", U'\x7f', Dropped);
      row("umlaut", U'ö', Dropped);
      row("arabic-indic digit", U'\u0663', Dropped);
      row("slash", U'/', Dropped);
    }
    {
      const auto row = [](const char* what, char separator, char32_t typed, char32_t delivered) {
        QTest::newRow(what) << separator << typed << delivered;
      };
      row("period under period", '.', U'.', U'.');
      row("comma becomes period", '.', U',', U'.');
      row("digit under period", '.', U'7', U'7');
      row("backspace under period", '.', U'\b', U'\b');
      row("minus under period", '.', U'-', Dropped);
      row("apostrophe typed as itself", '\'', U'\'', U'\'');
      row("comma becomes apostrophe", '\'', U',', U'\'');
      row("period becomes apostrophe", '\'', U'.', U'\'');
    }
  }
  void DecimalFilterJudgesOneKeystroke() {
    QFETCH(char, separator);
    QFETCH(char32_t, typed);
    QFETCH(char32_t, delivered);
    for (const auto form : {TDecimalFilterForm::AlwaysClear, TDecimalFilterForm::ClearOnDrop}) {
      bool flag = true;  // left set by an earlier backspace
      drahtolin::DecimalKeyDown(flag);
      QVERIFY(!flag);
      char32_t key = typed;
      drahtolin::DecimalKeyPress(key, flag, form, separator);
      QCOMPARE(key, delivered);
    }
  }

  // Without a separator of its own the filter takes the one in force at each keystroke.
  void DecimalFilterFollowsTheSeparatorInForce() {
    for (const char separator : {'.', ',', '.'}) {
      drahtolin::SetDecimalSeparator(separator);
      for (const char32_t typed : {U'.', U','}) {
        bool flag = false;
        char32_t key = typed;
        drahtolin::DecimalKeyPress(key, flag, TDecimalFilterForm::ClearOnDrop);
        QCOMPARE(key, char32_t(separator));
      }
    }
  }

  // The forms differ for characters that arrive without a key-down of their own after a
  // backspace: clear-on-drop lets them pass until the next key-down, always-clear does not.
  void CharactersWithoutKeyDownAfterBackspace() {
    struct Case {
      TDecimalFilterForm form;
      char32_t expectedLetter;
      bool flagAfterLetter;
    };
    for (const Case& c : {Case{TDecimalFilterForm::AlwaysClear, Dropped, false},
                          Case{TDecimalFilterForm::ClearOnDrop, U'x', true}}) {
      bool flag = false;
      drahtolin::DecimalKeyDown(flag);
      char32_t backspace = U'\b';
      drahtolin::DecimalKeyPress(backspace, flag, c.form);
      QCOMPARE(backspace, U'\b');
      char32_t letter = U'x';
      drahtolin::DecimalKeyPress(letter, flag, c.form);
      QCOMPARE(letter, c.expectedLetter);
      QCOMPARE(flag, c.flagAfterLetter);
      char32_t period = U'.';
      drahtolin::DecimalKeyPress(period, flag, c.form);
      QCOMPARE(period, U',');  // replaced, whatever the flag
    }
  }

  // The clear-on-drop form clears the flag only by dropping; a passing digit keeps it.
  void ClearOnDropKeepsFlagForPassingCharacters() {
    bool flag = false;
    char32_t digit = U'5';
    drahtolin::DecimalKeyPress(digit, flag, TDecimalFilterForm::ClearOnDrop);
    QVERIFY(!flag);
    flag = true;
    drahtolin::DecimalKeyPress(digit, flag, TDecimalFilterForm::ClearOnDrop);
    QVERIFY(flag);
    digit = U'5';
    drahtolin::DecimalKeyPress(digit, flag, TDecimalFilterForm::AlwaysClear);
    QVERIFY(!flag);
  }

  void FileNameFilter_data() {
    QTest::addColumn<char32_t>("typed");
    QTest::addColumn<char32_t>("delivered");
    for (const char32_t forbidden : std::u32string_view(U"?/\\|\"*:<>")) {
      QTest::addRow("forbidden U+%04X", unsigned(forbidden)) << forbidden << Dropped;
    }
    for (const char32_t allowed : std::u32string_view(U"aZ09 .-_,;'äöüß\b\r\x1b\x16\t\x7f")) {
      QTest::addRow("allowed U+%04X", unsigned(allowed)) << allowed << allowed;
    }
  }
  void FileNameFilter() {
    QFETCH(char32_t, typed);
    QFETCH(char32_t, delivered);
    char32_t key = typed;
    drahtolin::FileNameKeyPress(key);
    QCOMPARE(key, delivered);
  }
};

}  // namespace

QTEST_APPLESS_MAIN(FiltersTest)
#include "filters_test.moc"
