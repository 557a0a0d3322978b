// The created main window: its controls, texts, tab order, focus and buttons, read from
// the window itself.
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "WindowTestSupport.h"
#include "generator/DecimalSeparator.h"
#include "window/Unit1.h"

namespace drahtolin {
namespace {

// Checks the built main window against its design by reading the live widgets. A new form is
// built, shown and activated before each test and destroyed after it, so no test sees the texts or
// focus another one left. DesignedControls is the shared reference: one test compares its bounds
// and texts with the widgets, another takes the order of its rows as the expected tab order. The
// remaining tests send keystrokes, resize the window or call the form's own methods and read the
// result back from the controls.
const QString Label14Caption = QStringLiteral(
    "Durchhang oberes Seil          Fahrdrahthöhe       Abstand der parallelen Tragseile");
const QString Label1Caption = QStringLiteral(
    "Mast  -      1       -     2     -    3     -       4    -       5   -      6      -     7  "
    "   -      8     -     9     -     10   -     11   -      12   -     13   -      14   -     "
    "15   -     16    -     17   -    18    -     19    -     20   -    Mast");

class MainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form_;

  // Every control that takes input, in the designed tab order, with its bounds and text.
  struct TDesignedControl {
    // Points into the form of the running test, so a table is good only until cleanup destroys
    // that form.
    QWidget* control;
    const char* name;
    // Position and size relative to the form, as x, y, width, height, which is what geometry()
    // reports for a child widget.
    QRect bounds;
    QString text;
  };
  // Builds the 27 rows anew from the current form_. Moving a row changes the expected tab order as
  // well, even if its bounds and text stay right.
  std::vector<TDesignedControl> DesignedControls() const {
    TForm1& f = *form_;
    std::vector<TDesignedControl> controls{
        {f.Edit2, "Edit2", {56, 16, 33, 21}, "4,2"},
        {f.Button1, "Button1", {24, 80, 161, 49}, "Erstelle!"},
    };
    const auto gaps = f.GapFields();
    // The gap fields stand 40 pixels apart: k = 0 gives x = 64 and k = 19 gives x = 824. The next
    // step would be 864, but Edit26 stands at 865 and therefore has its own row below.
    for (int k = 0; k < 20; ++k) {
      controls.push_back({gaps[k], "gap", {64 + 40 * k, 160, 25, 21}, "0"});
    }
    controls.push_back({f.Edit26, "Edit26", {865, 160, 25, 21}, "0"});
    controls.push_back({f.Edit25, "Edit25", {424, 24, 121, 21}, "QTW.qvlobj"});
    controls.push_back({f.Button2, "Button2", {560, 56, 105, 25}, "festlegen ..."});
    controls.push_back({f.Edit3, "Edit3", {176, 16, 33, 21}, "5,35"});
    controls.push_back({f.Edit1, "Edit1", {296, 16, 33, 21}, "2,4"});
    return controls;
  }

  // Expects a line edit or a push button. The second cast is used without a null check, so a new
  // kind of control in the table needs its own branch here.
  static QString TextOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      return edit->text();
    }
    return qobject_cast<QPushButton*>(control)->text();
  }

 private slots:
  void initTestCase() { InitializeApplication(*qApp); }

  // The wait for activation matters for the focus tests: QApplication::focusWidget() names a field
  // only while its window is active.
  void init() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void WindowHasItsCaptionPlaceAndSize() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Drahtolinbau"));
    QCOMPARE(form_->frameGeometry(), QRect(40, 153, 942, 495));
    // Equal minimum and maximum sizes would fix the window's size, so the difference shows that
    // the user can resize it.
    QVERIFY(form_->minimumSize() != form_->maximumSize());
    QCOMPARE(ApplicationTitle(), QStringLiteral("Drahtolin"));
  }

  void ControlsStandAsDesignedWithTheirTexts() {
    for (const TDesignedControl& c : DesignedControls()) {
      QVERIFY2(c.control->geometry() == c.bounds, c.name);
      QCOMPARE(TextOf(c.control), c.text);
      QCOMPARE(c.control->font(), form_->font());
    }
    // Pins both ends of the gap numbering, index 0 to Edit5 and index 19 to Edit24, because the
    // table takes its gap rows from GapFields itself and could not notice a shifted order.
    QCOMPARE(form_->GapFields()[0], form_->Edit5);
    QCOMPARE(form_->GapFields()[19], form_->Edit24);
  }

  void LabelsShowTheirCaptionsAsPlainText() {
    const struct {
      QLabel* label;
      QPoint position;
      QString caption;
    } labels[] = {{form_->Label14, {16, 40}, Label14Caption},
                  {form_->Label1, {40, 192}, Label1Caption},
                  {form_->Label13, {456, 56}, QStringLiteral("Dateiname")}};
    for (const auto& l : labels) {
      QCOMPARE(l.label->pos(), l.position);
      QCOMPARE(l.label->text(), l.caption);
      // Rich text would collapse the runs of spaces that hold the words of the long captions
      // apart.
      QCOMPARE(l.label->textFormat(), Qt::PlainText);
      // A label as large as its size hint shows its whole caption, with neither clipping nor spare
      // room.
      QCOMPARE(l.label->size(), l.label->sizeHint());
    }
    // QFontInfo reports the font really in use, whereas the label's QFont holds only what was
    // requested.
    QCOMPARE(QFontInfo(form_->Label13->font()).pixelSize(), 16);
  }

  // The runs of spaces place the words under the fields only with the widths of the
  // original font, which the bitmap look-alike has.
  void LongCaptionsTakeTheirDesignedWidths() {
    if (QFontInfo(form_->font()).family() != QStringLiteral("MS Sans Serif")) {
      QSKIP("the bitmap MS Sans Serif of fonts-wine is not installed");
    }
    QCOMPARE(form_->Label14->size(), QSize(379, 13));
    QCOMPARE(form_->Label1->size(), QSize(877, 13));
  }

  void TabOrderRunsAlongTheGapsBeforeTheOtherParameters() {
    std::vector<QWidget*> expected;
    for (const TDesignedControl& c : DesignedControls()) {
      expected.push_back(c.control);
    }
    std::vector<QWidget*> chain;
    QWidget* widget = form_->Edit2;
    // The focus chain is a ring through the window's widgets, including those Tab skips, so only
    // widgets with the TabFocus bit are collected. The size limit ends the walk one entry past the
    // expected count, which is enough to make the comparison fail.
    do {
      if (widget->focusPolicy() & Qt::TabFocus) {
        chain.push_back(widget);
      }
      widget = widget->nextInFocusChain();
    } while (widget != form_->Edit2 && chain.size() <= expected.size());
    QCOMPARE(chain, expected);
  }

  void FocusStartsInTheSagFieldAndTabMovesToTheButton() {
    QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    QTest::keyClick(form_->Edit2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Button1);
  }

  void EnterInAFieldPressesNoButton() {
    QVERIFY(!form_->Button1->isDefault() && !form_->Button1->autoDefault());
    QVERIFY(!form_->Button2->isDefault() && !form_->Button2->autoDefault());
    QSignalSpy run(form_->Button1, &QPushButton::clicked);
    QSignalSpy choose(form_->Button2, &QPushButton::clicked);
    // One numeric field and the file-name field stand for the two kinds of input.
    for (QWidget* field :
         {static_cast<QWidget*>(form_->Edit2), static_cast<QWidget*>(form_->Edit25)}) {
      field->setFocus();
      test::SendKeystroke(field, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      test::SendKeystroke(field, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    }
    QCOMPARE(run.count(), 0);
    QCOMPARE(choose.count(), 0);
    // Escape must not close the window either.
    QVERIFY(form_->isVisible());
  }

  void EnterAndSpaceOnTheFocusedButtonPressIt() {
    int clicks = 0;
    // A failed QCOMPARE returns from the lambda only, before the increment, so a wrong sender also
    // shows up as a wrong count below.
    form_->Button1->OnClick = [&](QObject* sender) {
      QCOMPARE(sender, form_->Button1);
      ++clicks;
    };
    form_->Button1->setFocus();
    test::SendKeystroke(form_->Button1, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCOMPARE(clicks, 1);
    QTest::keyClick(form_->Button1, Qt::Key_Space);
    QCOMPARE(clicks, 2);
  }

  void ResizingMovesNoControl() {
    std::vector<QRect> before;
    const auto children = form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
      before.push_back(child->geometry());
    }
    // The first size is larger than the designed window and the second smaller than the area the
    // controls cover, so both growing and shrinking are tried.
    for (const QSize size : {QSize(1200, 700), QSize(300, 200)}) {
      form_->resize(size);
      // The window system may apply a new size later, so the check is repeated until it holds or
      // times out.
      QTRY_COMPARE(form_->size(), size);
      for (qsizetype i = 0; i < children.size(); ++i) {
        QCOMPARE(children[i]->geometry(), before[static_cast<std::size_t>(i)]);
      }
    }
  }

  // SetGapText counts from 1: 1 is Edit5, 2 is Edit6, 20 is Edit24 and 21 is Edit26. Writing gap 2
  // must leave the "4,5" set in gap 1 alone, and a text that is no number is written as it stands.
  void SetGapTextWritesTheGapFieldAtOnce() {
    form_->SetGapText(1, "0");
    form_->Edit5->setText("4,5");
    form_->SetGapText(2, "0");
    form_->SetGapText(21, "0,5");
    QCOMPARE(form_->Edit5->text(), QStringLiteral("4,5"));
    QCOMPARE(form_->Edit6->text(), QStringLiteral("0"));
    QCOMPARE(form_->Edit26->text(), QStringLiteral("0,5"));
    form_->SetGapText(20, "ä");
    QCOMPARE(form_->Edit24->text(), QStringLiteral("ä"));
  }

  void LocaleChangeReadsTheDecimalSeparatorAgain() {
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C");
    // A separator no locale would give, so that the "." found afterwards can come only from
    // handling the event.
    SetDecimalSeparator('#');
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form_.get(), &change);
    QCOMPARE(DecimalSeparator(), '.');
    qputenv("LC_ALL", saved);
  }
};

}  // namespace
}  // namespace drahtolin

QTEST_MAIN(drahtolin::MainWindowTest)
#include "mainwindow_test.moc"
