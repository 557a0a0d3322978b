// The created main window: its controls, texts, tab order, focus and buttons, read from
// the Qt widgets that show them.
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "QtTestSupport.h"
#include "generator/DecimalSeparator.h"

namespace drahtolin {
namespace {

// The runs of spaces belong to the expected text: LabelsShowTheirCaptionsAsPlainText compares the
// caption character by character, and LongCaptionsTakeTheirDesignedWidths checks the width they
// produce.
const QString Label14Caption = QStringLiteral(
    "Durchhang oberes Seil          Fahrdrahthöhe       Abstand der parallelen Tragseile");
const QString Label1Caption = QStringLiteral(
    "Mast  -      1       -     2     -    3     -       4    -       5   -      6      -     7  "
    "   -      8     -     9     -     10   -     11   -      12   -     13   -      14   -     "
    "15   -     16    -     17   -    18    -     19    -     20   -    Mast");

// Each test function gets a program of its own: init builds and shows it, cleanup destroys it. The
// tests act through the form's controls or through key events and then read the result from the Qt
// widgets behind them, so both sides have to agree. The environment and the decimal separator
// belong to the process, not to program_, and a test that changes them has to put them back.
class MainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TQtProgram> program_;

  // Valid only while program_ is set, from init to cleanup. Pointers taken from the form die with
  // the program.
  TForm1& Form() const { return program_->Form(); }
  QWidget* Window() const { return test::Widget(Form()); }

  // Every control that takes input, in the designed tab order, with its bounds and text.
  struct TDesignedControl {
    QWidget* control;
    QString name;
    QRect bounds;
    QString text;
  };
  // The order of the entries is itself an expectation:
  // TabOrderRunsAlongTheGapsBeforeTheOtherParameters compares the focus chain with it, so a new
  // control has to be inserted at its tab position. The list is built anew on each call because
  // the widgets change with every program.
  std::vector<TDesignedControl> DesignedControls() const {
    TForm1& f = Form();
    std::vector<TDesignedControl> controls{
        {test::Widget(f.Edit2), "Edit2", {56, 16, 33, 21}, "4,2"},
        {test::Widget(f.Button1), "Button1", {24, 80, 161, 49}, "Erstelle!"},
    };
    const auto gaps = f.GapFields();
    // Twenty fields at a step of 40 pixels: k = 0 is Edit5 at x = 64, k = 19 is Edit24 at x = 64 +
    // 760 = 824.
    for (int k = 0; k < 20; ++k) {
      controls.push_back({test::Widget(gaps[k]),
                          QStringLiteral("Edit%1").arg(k + 5),
                          {64 + 40 * k, 160, 25, 21},
                          "0"});
    }
    // The last gap stays out of the loop because it breaks both patterns: the name Edit25 that
    // would come next belongs to the file name field, and its x is 865 where the step would give
    // 864.
    controls.push_back({test::Widget(f.Edit26), "Edit26", {865, 160, 25, 21}, "0"});
    controls.push_back({test::Widget(f.Edit25), "Edit25", {424, 24, 121, 21}, "QTW.qvlobj"});
    controls.push_back({test::Widget(f.Button2), "Button2", {560, 56, 105, 25}, "festlegen ..."});
    controls.push_back({test::Widget(f.Edit3), "Edit3", {176, 16, 33, 21}, "5,35"});
    controls.push_back({test::Widget(f.Edit1), "Edit1", {296, 16, 33, 21}, "2,4"});
    controls.push_back({test::Widget(f.Button3), "Button3", {680, 56, 105, 25}, "Zickzack ..."});
    return controls;
  }

  // Takes only line edits and push buttons: whatever is not a QLineEdit is used as a QPushButton
  // without a null check.
  static QString TextOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      return edit->text();
    }
    return qobject_cast<QPushButton*>(control)->text();
  }

 private slots:
  void init() {
    program_ = std::make_unique<test::TQtProgram>();
    Form().Show();
    // The focus and keystroke tests depend on an active window, as QApplication::focusWidget() is
    // null while no window of the program has the focus.
    QVERIFY(QTest::qWaitForWindowActive(Window()));
  }
  void cleanup() { program_.reset(); }

  void WindowShowsTheProgramsIcon() {
    const QIcon icon = test::Widget(Form())->windowIcon();
    QVERIFY(!icon.isNull());
    // QIcon scales a picture down but not up, so an exact match at 256 shows that the icon holds a
    // picture at least that large.
    for (const int size : {16, 32, 48, 256}) {
      QCOMPARE(icon.pixmap(QSize(size, size), 1.0).size(), QSize(size, size));
    }
  }

  void WindowHasItsCaptionPlaceAndSize() {
    QCOMPARE(Window()->windowTitle(), QStringLiteral("Drahtolinbau"));
    QCOMPARE(Window()->frameGeometry(), QRect(40, 153, 942, 495));
    // Equal minimum and maximum sizes would mean a window that cannot be resized.
    QVERIFY(Window()->minimumSize() != Window()->maximumSize());
    // The application's title is the caption of its boxes.
    const auto box = test::CloseNextMessageBox();
    // The helper that closes the box is armed before this call, because the notice is what brings
    // the box up.
    Form().ShowNotice("Bitte Gleisabstände eingeben!");
    QVERIFY(box->Shown);
    QCOMPARE(box->Caption, QStringLiteral("Drahtolin"));
  }

  void ControlsStandAsDesignedWithTheirTexts() {
    for (const TDesignedControl& c : DesignedControls()) {
      QVERIFY2(c.control != nullptr, qPrintable(c.name));
      QVERIFY2(c.control->geometry() == c.bounds, qPrintable(c.name));
      QCOMPARE(TextOf(c.control), c.text);
      QCOMPARE(c.control->font(), Window()->font());
      // The widgets are named after their controls.
      QCOMPARE(Window()->findChild<QWidget*>(c.name), c.control);
    }
    // Index 0 is Edit5 and index 19 is Edit24, the k + 5 numbering from which DesignedControls
    // builds its names.
    QCOMPARE(Form().GapFields()[0], Form().Edit5);
    QCOMPARE(Form().GapFields()[19], Form().Edit24);
  }

  void LabelsShowTheirCaptionsAsPlainText() {
    const struct {
      TLabel* control;
      QPoint position;
      QString caption;
    } labels[] = {{Form().Label14, {16, 40}, Label14Caption},
                  {Form().Label1, {40, 192}, Label1Caption},
                  {Form().Label13, {456, 56}, QStringLiteral("Dateiname")}};
    for (const auto& l : labels) {
      auto* label = test::Widget<QLabel>(l.control);
      QVERIFY(label != nullptr);
      QCOMPARE(label->pos(), l.position);
      QCOMPARE(label->text(), l.caption);
      QCOMPARE(label->textFormat(), Qt::PlainText);
      QCOMPARE(label->size(), label->sizeHint());
      // The extra parentheses keep the preprocessor from splitting the macro's argument at the
      // comma inside the braces.
      QCOMPARE(l.control->Size(), (TSize{label->width(), label->height()}));
      QCOMPARE(Window()->findChild<QLabel*>(QString::fromStdString(l.control->Name())), label);
    }
    QCOMPARE(QFontInfo(test::Widget(Form().Label13)->font()).pixelSize(), 16);
  }

  // A later font of the form reaches every control but a label with a font of its own, and
  // the labels are sized to their captions in it again.
  void FormFontReachesTheControlsWithoutAFontOfTheirOwn() {
    // Measured before the font changes, as the reference for the wider label below.
    const QSize small = test::Widget(Form().Label14)->size();
    Form().SetFont(TFont{"Nimbus Sans", 12});
    for (QWidget* control : {test::Widget(Form().Label14), test::Widget(Form().Label1),
                             test::Widget(Form().Edit2), test::Widget(Form().Button1)}) {
      // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels.
      QCOMPARE(QFontInfo(control->font()).pixelSize(), 16);
    }
    QVERIFY(test::Widget(Form().Label14)->width() > small.width());
    auto* label13 = test::Widget<QLabel>(Form().Label13);
    // Label13 measures 16 pixels under its own font too, so the family is what tells whether the
    // form's font replaced it.
    QCOMPARE(label13->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(label13->size(), label13->sizeHint());
  }

  // The runs of spaces place the words under the fields only with the widths of the
  // original font, which the bitmap look-alike has.
  void LongCaptionsTakeTheirDesignedWidths() {
    // QFontInfo names the font actually in use, not the one asked for, so a substituted font is
    // noticed here.
    if (QFontInfo(Window()->font()).family() != QStringLiteral("MS Sans Serif")) {
      QSKIP("the bitmap MS Sans Serif of fonts-wine is not installed");
    }
    QCOMPARE(test::Widget(Form().Label14)->size(), QSize(379, 13));
    QCOMPARE(test::Widget(Form().Label1)->size(), QSize(877, 13));
  }

  void TabOrderRunsAlongTheGapsBeforeTheOtherParameters() {
    std::vector<QWidget*> expected;
    for (const TDesignedControl& c : DesignedControls()) {
      expected.push_back(c.control);
    }
    std::vector<QWidget*> chain;
    QWidget* first = test::Widget(Form().Edit2);
    QWidget* widget = first;
    // The focus chain is a ring that also holds widgets Tab does not stop at, hence the filter.
    // The size limit ends the walk one entry past the 28 expected, so surplus controls make the
    // comparison fail instead of prolonging the loop.
    do {
      if (widget->focusPolicy() & Qt::TabFocus) {
        chain.push_back(widget);
      }
      widget = widget->nextInFocusChain();
    } while (widget != first && chain.size() <= expected.size());
    QCOMPARE(chain, expected);
  }

  void FocusStartsInTheSagFieldAndTabMovesToTheButton() {
    QCOMPARE(QApplication::focusWidget(), test::Widget(Form().Edit2));
    // Asked of the control as well as of Qt, since the two answers come by different routes.
    QVERIFY(Form().Edit2->Focused());
    QTest::keyClick(test::Widget(Form().Edit2), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), test::Widget(Form().Button1));
    QVERIFY(Form().Button1->Focused());
  }

  void EnterInAFieldPressesNoButton() {
    auto* button1 = test::Widget<QPushButton>(Form().Button1);
    auto* button2 = test::Widget<QPushButton>(Form().Button2);
    // In a dialog, Qt lets Enter in a field press a default or autoDefault button, so both
    // properties have to be off.
    QVERIFY(!button1->isDefault() && !button1->autoDefault());
    QVERIFY(!button2->isDefault() && !button2->autoDefault());
    QSignalSpy run(button1, &QPushButton::clicked);
    QSignalSpy choose(button2, &QPushButton::clicked);
    for (QWidget* field : {test::Widget(Form().Edit2), test::Widget(Form().Edit25)}) {
      field->setFocus();
      test::SendKeystroke(field, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      test::SendKeystroke(field, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    }
    QCOMPARE(run.count(), 0);
    QCOMPARE(choose.count(), 0);
    // Escape must not close the window either.
    QVERIFY(Window()->isVisible());
  }

  void EnterAndSpaceOnTheFocusedButtonPressIt() {
    int clicks = 0;
    // Replaces the form's own handler, so the clicks are counted and no run starts. The counter is
    // captured by reference, so the button must not be clicked after this function returns.
    Form().Button1->OnClick = [&](TControl* sender) {
      QCOMPARE(sender, Form().Button1);
      ++clicks;
    };
    QWidget* button = test::Widget(Form().Button1);
    Form().Button1->SetFocus();
    test::SendKeystroke(button, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCOMPARE(clicks, 1);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicks, 2);
  }

  void ResizingMovesNoControl() {
    std::vector<QRect> before;
    // Only direct children, whose geometry is relative to the window itself.
    const auto children = Window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
      before.push_back(child->geometry());
    }
    // One size above the designed 942 by 495 and one below it.
    for (const QSize size : {QSize(1200, 700), QSize(300, 200)}) {
      Window()->resize(size);
      QTRY_COMPARE(Window()->size(), size);
      for (qsizetype i = 0; i < children.size(); ++i) {
        QCOMPARE(children[i]->geometry(), before[static_cast<std::size_t>(i)]);
      }
    }
  }

  // The title bar's close button of the stagger window is its Abbrechen: the texts go back,
  // the window is no longer modal, and "Zickzack ..." opens it again.
  void ClosingTheStaggerWindowCancelsIt() {
    TStaggerForm& stagger = *Form().StaggerForm;
    QWidget* dialog = test::Widget(stagger);
    // The second round shows that a cancelled window opens again and starts from the restored
    // texts.
    for (int opening = 0; opening < 2; ++opening) {
      Form().Button3->Click();
      // Click has already returned while the window is open: it is modal, yet the opening call
      // does not wait for it to end.
      QVERIFY(stagger.Showing());
      QVERIFY(dialog->isVisible());
      QCOMPARE(QApplication::activeModalWidget(), dialog);
      stagger.Fields[0]->SetText("0,3");
      // close() returns false because the close event is refused; the window disappears through
      // the cancelling instead.
      QVERIFY(dialog->close() == false);
      QVERIFY(!stagger.Showing());
      QVERIFY(!dialog->isVisible());
      QCOMPARE(stagger.Fields[0]->Text(), "");
    }
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(Window()->isVisible());
  }

  void SetGapTextWritesTheGapFieldAtOnce() {
    // Gaps count from 1: 1 is Edit5, 2 is Edit6, 20 is Edit24, and 21 is Edit26, not Edit25. The
    // "0" written here must be in place before the "4,5" that follows; a delayed write would
    // overwrite it.
    Form().SetGapText(1, "0");
    Form().Edit5->SetText("4,5");
    Form().SetGapText(2, "0");
    Form().SetGapText(21, "0,5");
    QCOMPARE(test::Widget<QLineEdit>(Form().Edit5)->text(), QStringLiteral("4,5"));
    QCOMPARE(test::Widget<QLineEdit>(Form().Edit6)->text(), QStringLiteral("0"));
    QCOMPARE(test::Widget<QLineEdit>(Form().Edit26)->text(), QStringLiteral("0,5"));
    Form().SetGapText(20, "ä");
    QCOMPARE(test::Widget<QLineEdit>(Form().Edit24)->text(), QStringLiteral("ä"));
  }

  // Qt's locale change on Linux follows the program's own QLocale::setDefault, not the
  // system's regional settings: it leaves the separator alone. The application's notice of
  // changed settings (the Windows backend's) reads it again and redraws.
  void OnlyTheApplicationsNoticeReadsTheSeparatorAgain() {
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C");
    // A mark that neither locale uses, so any fresh reading of the settings would show.
    SetDecimalSeparator('#');
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(Window(), &change);
    QCOMPARE(DecimalSeparator(), '#');
    // The starting texts such as "4,2" would not read under ".", and the outline would be missing
    // for the wrong reason.
    Form().Edit2->SetText("4.2");
    Form().Edit3->SetText("5.35");
    Form().Edit1->SetText("2.4");
    Form().Edit5->SetText("4.5");
    QVERIFY(!Form().Drawing().HasOutline);
    program_->Application().SettingsChanged();
    QCOMPARE(DecimalSeparator(), '.');
    QVERIFY(Form().Drawing().HasOutline);  // "4.5" reads with the new separator
    // The variable and the separator outlive cleanup, so later tests would otherwise run with "C"
    // settings.
    qputenv("LC_ALL", saved);
    SetDecimalSeparator(',');
  }

  // Run shows the main form with the focus in the sag field and returns once the window is
  // closed.
  void RunShowsTheMainFormUntilItIsClosed() {
    // init has already shown its window, and this test needs one that only Run shows. The reset
    // comes first because the assignment alone would build the new program while the old one still
    // exists.
    program_.reset();
    program_ = std::make_unique<test::TQtProgram>();
    QVERIFY(!Window()->isVisible());
    bool shownFocused = false;
    QTimer close;
    close.setSingleShot(true);
    connect(&close, &QTimer::timeout, Window(), [&] {
      shownFocused = QTest::qWaitForWindowActive(Window()) && Form().Edit2->Focused();
      Window()->close();
    });
    // A timer of 0 ms fires only once an event loop runs, which here means inside Run.
    close.start(0);
    // Should the window not close, the loop ends all the same, and the test fails.
    QTimer deadline;
    deadline.setSingleShot(true);
    // The exit code 1 is what makes the comparison of Run's result with 0 fail.
    connect(&deadline, &QTimer::timeout, qApp, [] { QApplication::exit(1); });
    deadline.start(test::BoxDeadlineMs);
    QCOMPARE(program_->Application().Run(), 0);
    QVERIFY(shownFocused);
  }
};

}  // namespace
}  // namespace drahtolin

QTEST_MAIN(drahtolin::MainWindowTest)
#include "mainwindow_test.moc"
