// Typing into the fields through key events as X11 delivers them: the key-down handler,
// then the filtered character, then QLineEdit's own editing.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "QtTestSupport.h"
#include "qt/QtKeys.h"

namespace drahtolin::test {
// One keystroke: key code, modifiers and the text X11 gives it.
struct TKeystroke {
  // The Qt key code rather than the Windows one. For Latin letters it equals the code of the
  // capital letter, whichever case the text has.
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};
}  // namespace drahtolin::test

// QTest keeps column values in a QVariant, so addColumn and QFETCH of a list of keystrokes need
// the element type known to Qt's meta-object system. The macro has to stand outside every
// namespace and before the first such use.
Q_DECLARE_METATYPE(drahtolin::test::TKeystroke)

namespace drahtolin {
namespace {

using test::TKeystroke;
using TKeystrokes = QList<TKeystroke>;

// Qt's codes for Latin letters and digits are the Unicode values of the capital form, so "a" and
// "A" both give key 0x41 and differ in Shift and text. Shift is set for capital letters alone: a
// colon or an asterisk goes out without it. "ß" has no single capital character, so it equals its
// own upper case and counts as shifted.
TKeystrokes Chars(const QString& characters) {
  TKeystrokes keys;
  for (const QChar character : characters) {
    const QChar upper = character.toUpper();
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
// With Ctrl held, a letter's text is its place in the alphabet: V is the 22nd letter, hence 0x16,
// and A below gives 0x01. The numeric fields' character filter sees these control characters.
const TKeystroke CtrlV{Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")};
const TKeystroke CtrlA{Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01")};
const TKeystroke ShiftInsert{Qt::Key_Insert, Qt::ShiftModifier, QString()};
// X11 reports the Delete key with the text 0x7F; Windows delivers no character for it.
const TKeystroke Delete{Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f")};
const TKeystroke Left{Qt::Key_Left, Qt::NoModifier, QString()};
TKeystroke Right() {
  return {Qt::Key_Right, Qt::NoModifier, QString()};
}
const TKeystroke Home{Qt::Key_Home, Qt::NoModifier, QString()};
const TKeystroke End{Qt::Key_End, Qt::NoModifier, QString()};
const TKeystroke KeypadPeriod{Qt::Key_Period, Qt::KeypadModifier, QStringLiteral(".")};

void Append(TKeystrokes& keys, const TKeystroke& key) {
  keys.push_back(key);
}
// The overload that lets Keys take a whole run of characters beside single keys.
void Append(TKeystrokes& keys, const TKeystrokes& more) {
  keys.append(more);
}
// A sequence of keystrokes from single keys and runs of characters.
template <typename... TParts>
TKeystrokes Keys(const TParts&... parts) {
  // The fold below appends the parts from left to right, so the keystrokes keep the order of the
  // arguments: Keys(Left, Chars("10")) gives three of them, Left first.
  TKeystrokes keys;
  (Append(keys, parts), ...);
  return keys;
}

// What a field's handlers heard, in order: "down <key> <shift>" and "press <character>".
using TEventLog = QStringList;

// Letters are joined in the fixed order S, C, A, and "-" stands for no modifier, so that a log
// entry always has its third word.
QString ShiftText(TShiftState shift) {
  QString text;
  text += shift.Contains(TShiftFlag::Shift) ? QStringLiteral("S") : QString();
  text += shift.Contains(TShiftFlag::Ctrl) ? QStringLiteral("C") : QString();
  text += shift.Contains(TShiftFlag::Alt) ? QStringLiteral("A") : QString();
  return text.isEmpty() ? QStringLiteral("-") : text;
}

class TypingTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TQtProgram> program_;

  TForm1& Form() const { return program_->Form(); }
  // The fields' widgets carry their controls' names.
  QLineEdit* Field(const QString& name) const {
    // Gives null when no line edit has the name, which is why the data-driven tests check the
    // result before they use it.
    return test::Widget(Form())->findChild<QLineEdit*>(name);
  }

  // Neither clears the field nor moves the cursor: typing goes on where the cursor stands, which
  // after setText is the end of the text.
  static void Type(QLineEdit* field, const TKeystrokes& keys) {
    field->setFocus();
    for (const TKeystroke& k : keys) {
      test::SendKeystroke(field, k.key, k.modifiers, k.text);
    }
  }

  // Replaces the handlers of a field by ones that log what they hear and let it pass.
  std::shared_ptr<TEventLog> Listen(TEdit* edit) {
    // The handlers share ownership of the log, so it stays valid for as long as either they or the
    // calling test hold it.
    auto log = std::make_shared<TEventLog>();
    // This takes the place of the form's own handler, so the field's filter is out of play while a
    // test listens. The key is left unchanged, and the keystroke goes on to its character event.
    edit->OnKeyDown = [log](TControl*, TKey& key, TShiftState shift) {
      *log << QStringLiteral("down %1 %2").arg(key, 2, 16, QLatin1Char('0')).arg(ShiftText(shift));
    };
    edit->OnKeyPress = [log](TControl*, TKeyChar& key) {
      *log << QStringLiteral("press %1").arg(static_cast<unsigned>(key), 2, 16, QLatin1Char('0'));
    };
    return log;
  }

 private slots:
  // The flag is a global that outlives the form. Without the reset, a backspace typed in one test
  // could let a character through in the next.
  void init() {
    BackspaceFlag = false;
    program_ = std::make_unique<test::TQtProgram>();
    Form().Show();
    // Keyboard focus takes effect only in an active window, so typing has to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(test::Widget(Form())));
    // The colon makes a paste telling: the file-name field refuses it when typed, so its arrival
    // shows that pasted text went past the filter.
    QGuiApplication::clipboard()->setText(QStringLiteral("ab:c"));
  }
  // The form goes before the next init builds another one, so two programs never exist side by
  // side.
  void cleanup() { program_.reset(); }

  // Each keystroke gives the key-down with the Windows key code and modifiers first, then one
  // character event for each character it produces.
  void KeyDownComesFirstWithTheWindowsKeyCode_data() {
    QTest::addColumn<TKeystrokes>("keys");
    QTest::addColumn<TEventLog>("heard");
    const auto row = [](const char* name, const TKeystrokes& keys, const TEventLog& heard) {
      QTest::newRow(name) << keys << heard;
    };
    // The first number names the key and the second the character. They agree for a digit, but the
    // letter "a" comes from key 41 and gives character 61.
    row("digit", Chars("7"), {"down 37 -", "press 37"});
    row("letter", Chars("a"), {"down 41 -", "press 61"});
    row("shifted letter", Chars("A"), {"down 41 S", "press 41"});
    row("period", Chars("."), {"down be -", "press 2e"});
    row("comma", Chars(","), {"down bc -", "press 2c"});
    row("minus", Chars("-"), {"down bd -", "press 2d"});
    // The keypad's period has a key code of its own, 6e instead of be, though both keys produce
    // character 2e.
    row("keypad period", TKeystrokes{KeypadPeriod}, {"down 6e -", "press 2e"});
    row("backspace", TKeystrokes{Backspace}, {"down 08 -", "press 08"});
    row("enter", TKeystrokes{Enter}, {"down 0d -", "press 0d"});
    row("keypad enter", TKeystrokes{KeypadEnter}, {"down 0d -", "press 0d"});
    row("escape", TKeystrokes{Escape}, {"down 1b -", "press 1b"});
    row("ctrl+v", TKeystrokes{CtrlV}, {"down 56 C", "press 16"});
    // The keystroke carries the text 0x7F, yet no press may follow: the handlers should hear what
    // Windows would deliver.
    row("delete gives no character", TKeystrokes{Delete}, {"down 2e -"});
    row("arrows, home, end give none", TKeystrokes{Left, Home, End},
        {"down 25 -", "down 24 -", "down 23 -"});
    row("shift+insert gives none", TKeystrokes{ShiftInsert}, {"down 2d S"});
    row("umlaut: no key code of its own", Chars("ä"), {"down ff -", "press e4"});
    // One key-down covers the whole keystroke, and then its characters arrive one by one in text
    // order.
    row("a keystroke of two characters", TKeystrokes{{Qt::Key_A, Qt::NoModifier, "ab"}},
        {"down 41 -", "press 61", "press 62"});
  }
  void KeyDownComesFirstWithTheWindowsKeyCode() {
    QFETCH(TKeystrokes, keys);
    QFETCH(TEventLog, heard);
    // The handlers must be in place before the first key is sent, since the log is compared as a
    // whole.
    const auto log = Listen(Form().Edit2);
    Type(Field("Edit2"), keys);
    QCOMPARE(*log, heard);
  }

  void ComposedCharactersFollowTheInputMethodsKeyDown() {
    const auto log = Listen(Form().Edit25);
    QLineEdit* field = Field("Edit25");
    field->setFocus();
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("éa"));
    QApplication::sendEvent(field, &event);
    // One key-down with the input method's key code stands for the whole commit, however many
    // characters it brings: here two presses follow it.
    QCOMPARE(*log, (TEventLog{QStringLiteral("down %1 -").arg(qt::ProcessKey, 2, 16), "press e9",
                              "press 61"}));
  }

  // A key-down handler that sets the key to 0 cancels what the key does in the field.
  void KeyDownHandlerCancelsTheKeysEditing() {
    // Only Delete is cancelled. Right passes, and the field's OnKeyPress is not replaced, so typed
    // characters still go through the form's own handler.
    Form().Edit25->OnKeyDown = [](TControl*, TKey& key, TShiftState) {
      if (key == vk::Delete) {
        key = 0;
      }
    };
    QLineEdit* field = Field("Edit25");
    field->setText(QStringLiteral("abc"));
    field->setCursorPosition(0);
    // Starting at position 0, the first Delete does nothing, Right moves to position 1 and the
    // second Delete does nothing either. The "x" typed next lands between "a" and "b", which shows
    // that the cursor really moved.
    Type(field, TKeystrokes{Delete, Right(), Delete});
    QCOMPARE(field->text(), QStringLiteral("abc"));
    Type(field, Chars("x"));
    QCOMPARE(field->text(), QStringLiteral("axbc"));
  }

  // Every change of a field's text reaches its change handler: typed, pasted or set.
  void EveryTextChangeReachesTheChangeHandler() {
    QStringList changes;
    Form().Edit25->OnChange = [&](TControl* sender) {
      changes << QString::fromStdString(static_cast<TEdit*>(sender)->Text());
    };
    QLineEdit* field = Field("Edit25");
    // The file-name field starts with a text, so emptying it is a real change and gives the first,
    // empty entry. QLineEdit reports no change when the text stays the same.
    field->setText(QString());
    Type(field, Chars("a"));
    Type(field, TKeystrokes{CtrlV});
    Form().Edit25->SetText("b");
    // The paste adds "ab:c" after the typed "a" in a single change, hence "aab:c" with no steps in
    // between.
    QCOMPARE(changes, (QStringList{"", "a", "aab:c", "b"}));
  }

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
    // The cursor starts behind "42", and Left puts it between the digits, so the replaced
    // character must go in at the cursor and not at the end.
    row("period replaced mid-text", "Edit3", "42", Keys(Left, Chars(".")), "4,2");
    // The filter judges single characters, not whether the text is a number, so a second comma
    // passes.
    row("several commas", "Edit1", "", Chars("1,,2"), "1,,2");
    row("signs, letters, blanks dropped", "Edit2", "4,2", Chars("-+eE xZö"), "4,2");
    row("enter and escape dropped", "Edit17", "3", TKeystrokes{Enter, KeypadEnter, Escape}, "3");
    // The character 0x16 is not allowed in a number. Dropping it also stops the paste that the
    // same keystroke would start in QLineEdit.
    row("ctrl+v dropped in a numeric field", "Edit26", "7", TKeystrokes{CtrlV}, "7");
    // If Ctrl+A still selected the text, the 8 would replace the 7 and leave "8".
    row("ctrl+a dropped in a numeric field", "Edit26", "7", Keys(CtrlA, Chars("8")), "78");
    row("backspace in always-clear Edit1", "Edit1", "2,4", TKeystrokes{Backspace}, "2,");
    row("backspace in always-clear Edit10", "Edit10", "0", Keys(Chars("12"), Backspace), "01");
    // "0" becomes "03", and the two backspaces then empty the field. The second one works just
    // like the first.
    row("backspace in clear-on-drop Edit5", "Edit5", "0", Keys(Chars("3"), Backspace, Backspace),
        "");
    // Backspace leaves "1" and sets the flag, but the key-down of "x" clears it before the
    // character is judged. So "x" is dropped and 3 is added.
    row("letter after backspace still dropped", "Edit5", "12", Keys(Backspace, Chars("x3")), "13");
    row("delete works in a numeric field", "Edit1", "2,4", TKeystrokes{Home, Delete}, ",4");
    // Two steps left from the end of "4,2" lead behind the 4. The 1 makes "41,2", and End brings
    // the 0 to the end.
    row("arrows and end work", "Edit2", "4,2", Keys(Left, Left, Chars("1"), End, Chars("0")),
        "41,20");
    // This keystroke brings no character event, so the filter has nothing to drop and QLineEdit
    // pastes the text whole.
    row("shift+insert pastes unfiltered", "Edit2", "4,2", TKeystrokes{ShiftInsert}, "4,2ab:c");
    row("file name refuses the nine", "Edit25", "", Chars("C:\\Daten\\a?b"), "CDatenab");
    row("file name refuses the rest", "Edit25", "x", Chars("/|\"*<>"), "x");
    row("file name takes umlauts, blanks, . and -", "Edit25", "", Chars("Straße ä-1.qvlobj"),
        "Straße ä-1.qvlobj");
    row("ctrl+v pastes in the file-name field", "Edit25", "", TKeystrokes{CtrlV}, "ab:c");
    // Backspace takes the last "j"; Home and Delete then take the "Q" in front.
    row("backspace and delete in the file-name field", "Edit25", "QTW.qvlobj",
        TKeystrokes{Backspace, Home, Delete}, "TW.qvlob");
  }
  void KeystrokesGiveTheFieldText() {
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(TKeystrokes, keys);
    QFETCH(QString, after);
    QLineEdit* edit = Field(field);
    QVERIFY(edit != nullptr);
    // Set from code, the starting text passes no filter and leaves the cursor at its end, which
    // the rows count on.
    edit->setText(before);
    Type(edit, keys);
    QCOMPARE(edit->text(), after);
  }

  // The key-down of every keystroke in any numeric field clears the one shared flag.
  void BackspaceInOneFieldLetsNoCharacterIntoAnother() {
    Field("Edit2")->setText("1");
    Type(Field("Edit2"), {Backspace});
    QVERIFY(BackspaceFlag);  // the clear-on-drop form keeps it until the next key-down
    Type(Field("Edit3"), Chars("x"));
    // The key-down in Edit3 clears the flag that Edit2 had set, so "x" is judged as usual and the
    // initial "5,35" stays.
    QCOMPARE(Field("Edit3")->text(), QStringLiteral("5,35"));
    QVERIFY(!BackspaceFlag);
    Type(Field("Edit2"), {Backspace});
    Type(Field("Edit25"), Chars("y"));
    QVERIFY(BackspaceFlag);  // the file-name field leaves the flag alone
  }

  // Dead keys and input methods deliver their characters as a commit string.
  void ComposedCharactersPassTheSameFilter_data() {
    // The expected texts contain the fields' initial ones: "4,2" in Edit2, "2,4" in Edit1 and
    // "QTW.qvlobj" in Edit25. In the second row "5.5" turns into "5,5" behind "2,4".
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
    QLineEdit* edit = Field(field);
    QVERIFY(edit != nullptr);
    edit->setFocus();
    // Moves the cursor to the end without selecting, so that the commit is added to the text
    // instead of replacing a part of it.
    edit->end(false);
    QInputMethodEvent event;
    event.setCommitString(committed);
    QApplication::sendEvent(edit, &event);
    QCOMPARE(edit->text(), after);
  }

  // After a backspace the clear-on-drop flag would let anything in; the keystroke that
  // completes a composition clears it first, as its key-down does on Windows.
  void ComposedCharacterAfterBackspaceIsFiltered() {
    // The caret after the text, as a click puts it: at start the whole text is selected.
    Field("Edit2")->end(false);
    Type(Field("Edit2"), {Backspace});
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(Field("Edit2"), &event);
    QCOMPARE(Field("Edit2")->text(), QStringLiteral("4,"));
  }

  void TextThatIsNotTypedIsNotFiltered() {
    Form().Edit2->SetText("ab");
    Form().Edit25->SetText("C:\\x?.qvlobj");
    QCOMPARE(Field("Edit2")->text(), QStringLiteral("ab"));
    QCOMPARE(Field("Edit25")->text(), QStringLiteral("C:\\x?.qvlobj"));
    QLineEdit* height = Field("Edit3");
    height->setFocus();
    // With everything selected, the paste replaces the height completely, and the clipboard text
    // from init is all that remains.
    height->selectAll();
    height->paste();  // what the context menu's "Paste" does
    QCOMPARE(height->text(), QStringLiteral("ab:c"));
  }
};

}  // namespace
}  // namespace drahtolin

// Widgets and the clipboard need a QApplication, which this macro creates before it runs the
// tests.
QTEST_MAIN(drahtolin::TypingTest)
#include "typing_test.moc"
