// Typing into the fields through key events as X11 delivers them: the key-down handler,
// then the filtered character, then QLineEdit's own editing.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <memory>

#include "WindowTestSupport.h"
#include "window/Unit1.h"

namespace drahtolin::test {
// One keystroke: key code, modifiers and the text X11 gives it.
struct TKeystroke {
  int key;
  Qt::KeyboardModifiers modifiers;
  // Empty for keys that produce no character, such as the arrows.
  QString text;
};
}  // namespace drahtolin::test

// Lets keystroke lists travel through the QVariant-based test table. The macro specialises a Qt
// template and has to stand at global scope, which is why TKeystroke is declared in a named
// namespace above and not in the unnamed one below.
Q_DECLARE_METATYPE(drahtolin::test::TKeystroke)

namespace drahtolin {
namespace {

using test::TKeystroke;
using TKeystrokes = QList<TKeystroke>;

// Turns each character into the keystroke that types it. Qt's codes for letter keys are those of
// the capitals, so "x" becomes key X without a modifier and "X" the same key with Shift.
TKeystrokes Chars(const QString& characters) {
  TKeystrokes keys;
  for (const QChar character : characters) {
    const QChar upper = character.toUpper();
    // Digits and punctuation equal their own upper case, so without the isLetter test "4" would be
    // sent with Shift.
    const bool shifted = character.isLetter() && character == upper;
    keys.push_back(
        {upper.unicode(), shifted ? Qt::ShiftModifier : Qt::NoModifier, QString(character)});
  }
  return keys;
}
const TKeystroke Backspace{Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")};
const TKeystroke Enter{Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
const TKeystroke KeypadEnter{Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r")};
const TKeystroke Escape{Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")};
// Ctrl with a letter yields the control character 0x40 below the capital: V is 0x56 and gives
// 0x16, A is 0x41 and gives 0x01. A character filter therefore gets to see these shortcuts.
const TKeystroke CtrlV{Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")};
const TKeystroke CtrlA{Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01")};
// Carries no text, so a filter on typed characters has nothing to refuse and the paste goes
// through.
const TKeystroke ShiftInsert{Qt::Key_Insert, Qt::ShiftModifier, QString()};
// X11 reports the Delete key with the text 0x7F; Windows delivers no character for it.
const TKeystroke Delete{Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f")};
const TKeystroke Left{Qt::Key_Left, Qt::NoModifier, QString()};
const TKeystroke Home{Qt::Key_Home, Qt::NoModifier, QString()};
const TKeystroke End{Qt::Key_End, Qt::NoModifier, QString()};
const TKeystroke KeypadPeriod{Qt::Key_Period, Qt::KeypadModifier, QStringLiteral(".")};

// The two overloads let Keys accept single keystrokes and whole runs side by side.
void Append(TKeystrokes& keys, const TKeystroke& key) {
  keys.push_back(key);
}
void Append(TKeystrokes& keys, const TKeystrokes& more) {
  keys.append(more);
}
// A sequence of keystrokes from single keys and runs of characters.
template <typename... TParts>
TKeystrokes Keys(const TParts&... parts) {
  // The fold over the comma operator runs from left to right, so the keystrokes keep the order of
  // the arguments.
  TKeystrokes keys;
  (Append(keys, parts), ...);
  return keys;
}

// Sends whole keystrokes to real fields and compares the resulting text. Two things outlive a
// form, the global BackspaceFlag and the clipboard, so init sets both before each test.
class TypingTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form_;

  // Finds a field by the object name given in init, and returns null for a field that is not named
  // there.
  TEdit* Field(const QString& name) const { return form_->findChild<TEdit*>(name); }

  // Setting the focus this way selects nothing, and setText leaves the cursor at the end, so typed
  // characters are appended unless the keys move the cursor first.
  static void Type(TEdit* field, const TKeystrokes& keys) {
    field->setFocus();
    for (const TKeystroke& k : keys) {
      test::SendKeystroke(field, k.key, k.modifiers, k.text);
    }
  }

 private slots:
  void initTestCase() { InitializeApplication(*qApp); }
  void init() {
    BackspaceFlag = false;
    form_ = std::make_unique<TForm1>();
    const auto edits = form_->findChildren<TEdit*>();
    // Name the fields after their members, so that the table can name them.
    const std::pair<TEdit*, const char*> names[] = {
        {form_->Edit1, "Edit1"},   {form_->Edit2, "Edit2"},   {form_->Edit3, "Edit3"},
        {form_->Edit5, "Edit5"},   {form_->Edit10, "Edit10"}, {form_->Edit17, "Edit17"},
        {form_->Edit26, "Edit26"}, {form_->Edit25, "Edit25"}};
    for (const auto& [edit, name] : names) {
      edit->setObjectName(QString::fromLatin1(name));
    }
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // Holds letters, which the numeric fields refuse, and a colon, which the file-name field
    // refuses too, so a paste that bypasses the filter can be recognised in either.
    QGuiApplication::clipboard()->setText(QStringLiteral("ab:c"));
  }
  void cleanup() { form_.reset(); }

  void KeystrokesGiveTheFieldText_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<TKeystrokes>("keys");
    QTest::addColumn<QString>("after");
    const auto row = [](const char* name, const char* field, const QString& before,
                        const TKeystrokes& keys, const QString& after) {
      QTest::newRow(name) << QString::fromLatin1(field) << before << keys << after;
    };
    row("period becomes comma", "Edit2", "", Chars("4.75"), "4,75");
    row("keypad period becomes comma", "Edit5", "", Keys(Chars("1"), KeypadPeriod, Chars("5")),
        "1,5");
    // Left puts the cursor between 4 and 2, and the converted period lands there.
    row("period replaced mid-text", "Edit3", "42", Keys(Left, Chars(".")), "4,2");
    row("several commas", "Edit1", "", Chars("1,,2"), "1,,2");
    row("signs, letters, blanks dropped", "Edit2", "4,2", Chars("-+eE xZö"), "4,2");
    row("enter and escape dropped", "Edit17", "3", TKeystrokes{Enter, KeypadEnter, Escape}, "3");
    row("ctrl+v dropped in a numeric field", "Edit26", "7", TKeystrokes{CtrlV}, "7");
    // If Ctrl+A selected the text, the 8 would replace the 7 and leave "8"; "78" shows that the
    // shortcut had no effect.
    row("ctrl+a dropped in a numeric field", "Edit26", "7", Keys(CtrlA, Chars("8")), "78");
    row("backspace in always-clear Edit1", "Edit1", "2,4", TKeystrokes{Backspace}, "2,");
    // The typed digits first make "012", from which Backspace takes the 2.
    row("backspace in always-clear Edit10", "Edit10", "0", Keys(Chars("12"), Backspace), "01");
    row("backspace in clear-on-drop Edit5", "Edit5", "0", Keys(Chars("3"), Backspace, Backspace),
        "");
    // Backspace leaves "1" and the flag set. The key-down of x clears the flag before the
    // character is judged, so x is dropped and 3 is taken.
    row("letter after backspace still dropped", "Edit5", "12", Keys(Backspace, Chars("x3")), "13");
    row("delete works in a numeric field", "Edit1", "2,4", TKeystrokes{Home, Delete}, ",4");
    // Two steps left put the cursor before the comma, so 1 makes "41,2"; End then lets the 0
    // follow at the end.
    row("arrows and end work", "Edit2", "4,2", Keys(Left, Left, Chars("1"), End, Chars("0")),
        "41,20");
    row("shift+insert pastes unfiltered", "Edit2", "4,2", TKeystrokes{ShiftInsert}, "4,2ab:c");
    // The colon, both backslashes and the question mark disappear; together with the six
    // characters of the next row they make the nine refused ones.
    row("file name refuses the nine", "Edit25", "", Chars("C:\\Daten\\a?b"), "CDatenab");
    row("file name refuses the rest", "Edit25", "x", Chars("/|\"*<>"), "x");
    row("file name takes umlauts, blanks, . and -", "Edit25", "", Chars("Straße ä-1.qvlobj"),
        "Straße ä-1.qvlobj");
    row("ctrl+v pastes in the file-name field", "Edit25", "", TKeystrokes{CtrlV}, "ab:c");
    // Backspace takes the final j, Home and Delete the leading Q.
    row("backspace and delete in the file-name field", "Edit25", "QTW.qvlobj",
        TKeystrokes{Backspace, Home, Delete}, "TW.qvlob");
  }
  void KeystrokesGiveTheFieldText() {
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(TKeystrokes, keys);
    QFETCH(QString, after);
    TEdit* edit = Field(field);
    QVERIFY(edit != nullptr);
    // setText passes no filter, so a row may start from whatever text it needs.
    edit->setText(before);
    Type(edit, keys);
    QCOMPARE(edit->text(), after);
  }

  // The key-down of every keystroke in any numeric field clears the one shared flag.
  void BackspaceInOneFieldLetsNoCharacterIntoAnother() {
    form_->Edit2->setText("1");
    Type(form_->Edit2, {Backspace});
    QVERIFY(BackspaceFlag);  // the clear-on-drop form keeps it until the next key-down
    Type(form_->Edit3, Chars("x"));
    QCOMPARE(form_->Edit3->text(), QStringLiteral("5,35"));
    QVERIFY(!BackspaceFlag);
    // Edit2 is already empty here, since the first Backspace removed its only character; the key
    // sets the flag even with nothing to delete.
    Type(form_->Edit2, {Backspace});
    Type(form_->Edit25, Chars("y"));
    QVERIFY(BackspaceFlag);  // the file-name field leaves the flag alone
  }

  // Dead keys and input methods deliver their characters as a commit string.
  void ComposedCharactersPassTheSameFilter_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("after");
    QTest::newRow("numeric: accent dropped") << "Edit2"
                                             << "é"
                                             << "4,2";
    QTest::newRow("numeric: period replaced") << "Edit1"
                                              << "5.5"
                                              << "2,45,5";
    QTest::newRow("file name: umlaut kept, colon dropped") << "Edit25"
                                                           << "ä:ö"
                                                           << "QTW.qvlobjäö";
  }
  void ComposedCharactersPassTheSameFilter() {
    QFETCH(QString, field);
    QFETCH(QString, committed);
    QFETCH(QString, after);
    TEdit* edit = Field(field);
    edit->setFocus();
    // Moves the cursor to the end without selecting, so the commit is appended: "2,4" and the
    // converted "5,5" give "2,45,5".
    edit->end(false);
    QInputMethodEvent event;
    event.setCommitString(committed);
    // The event goes straight to the field with no key-down before it, so the filter has to act on
    // the commit string itself.
    QApplication::sendEvent(edit, &event);
    QCOMPARE(edit->text(), after);
  }

  // After a backspace the clear-on-drop flag would let anything in; the keystroke that
  // completes a composition clears it first, as its key-down does on Windows.
  void ComposedCharacterAfterBackspaceIsFiltered() {
    // Leaves "4," in the field and the flag set, the state in which an unfiltered accent would get
    // through.
    Type(form_->Edit2, {Backspace});
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(form_->Edit2, &event);
    QCOMPARE(form_->Edit2->text(), QStringLiteral("4,"));
  }

  // Programs and the clipboard may put in what the keyboard may not: setText and paste() leave
  // refused characters standing in numeric and file-name fields.
  void TextThatIsNotTypedIsNotFiltered() {
    form_->Edit2->setText(QStringLiteral("ab"));
    form_->Edit25->setText(QStringLiteral("C:\\x?.qvlobj"));
    QCOMPARE(form_->Edit2->text(), QStringLiteral("ab"));
    QCOMPARE(form_->Edit25->text(), QStringLiteral("C:\\x?.qvlobj"));
    form_->Edit3->setFocus();
    // Selecting first makes the paste replace the designed "5,35" instead of adding to it.
    form_->Edit3->selectAll();
    form_->Edit3->paste();  // what the context menu's "Paste" does
    QCOMPARE(form_->Edit3->text(), QStringLiteral("ab:c"));
  }
};

}  // namespace
}  // namespace drahtolin

// The fields and the clipboard need the full application object that QTEST_MAIN creates before the
// first test.
QTEST_MAIN(drahtolin::TypingTest)
#include "typing_test.moc"
