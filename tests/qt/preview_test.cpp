// The drawing under the gap row follows the texts as they are typed, shows the run's message
// where a run would stop, never changes a field, and reaches the screen through the canvas.
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <memory>

#include "QtTestSupport.h"
#include "drawing/HeadspanDrawing.h"
#include "generator/DecimalSeparator.h"
#include "qt/QtCanvas.h"
#include "tests/drawing/TextBoxCanvas.h"

namespace drahtolin {
namespace {

// Pixels of the cross wires' colour in the painted box.
int CrossWirePixels(QWidget* box) {
  const QImage picture = box->grab().toImage();
  int count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      count += picture.pixelColor(x, y) == QColor(60, 110, 170) ? 1 : 0;
    }
  }
  return count;
}

class PreviewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TQtProgram> program_;

  TForm1& Form() const { return program_->Form(); }
  void SetGaps(const QStringList& gaps) {
    const auto fields = Form().GapFields();
    for (qsizetype k = 0; k < gaps.size(); ++k) {
      fields[static_cast<std::size_t>(k)]->SetText(gaps[k].toStdString());
    }
  }
  QString Caption() const { return QString::fromStdString(Form().Drawing().Caption); }

 private slots:
  void init() {
    SetDecimalSeparator(',');
    program_ = std::make_unique<test::TQtProgram>();
    Form().Show();
    QVERIFY(QTest::qWaitForWindowActive(test::Widget(Form())));
  }
  void cleanup() { program_.reset(); }

  void FollowsTheTextsAsTheyChange() {
    // All gaps "0" at start: a run would stop at the zero span.
    QVERIFY(!Form().Drawing().HasOutline);
    QCOMPARE(Caption(), QStringLiteral("Vorschau: Bitte Gleisabstände eingeben!"));

    SetGaps({QStringLiteral("4,5"), QStringLiteral("4,5")});
    QVERIFY(Form().Drawing().HasOutline);
    QCOMPARE(Caption(), QStringLiteral("Vorschau: 1 Gleis"));

    Form().Edit2->SetText("1,2,3");
    QVERIFY(!Form().Drawing().HasOutline);
    QCOMPARE(Caption(), QStringLiteral("Vorschau: '1,2,3' ist kein gültiger Gleitkommawert"));

    // Typed, as the user does.
    Form().Edit2->SetText("4,2");
    QVERIFY(Form().Drawing().HasOutline);
    QLineEdit* sag = test::Widget<QLineEdit>(Form().Edit2);
    sag->setFocus();
    sag->end(false);
    test::TypeCharacters(sag, QStringLiteral(",3"));
    QCOMPARE(sag->text(), QStringLiteral("4,2,3"));
    QVERIFY(!Form().Drawing().HasOutline);
    QCOMPARE(Caption(), QStringLiteral("Vorschau: '4,2,3' ist kein gültiger Gleitkommawert"));
  }

  void PaintsTheDrawingThroughTheCanvas() {
    QWidget* box = test::Widget(Form().Preview);
    QVERIFY(box != nullptr);
    QCOMPARE(CrossWirePixels(box), 0);
    SetGaps({QStringLiteral("4,5"), QStringLiteral("4,5")});
    QVERIFY(CrossWirePixels(box) > 0);
  }

  // The labels measured in the window's own font keep apart where the positions crowd.
  void CrowdedLabelsKeepApart() {
    SetGaps(QStringList(21, QStringLiteral("0,1")));
    QCOMPARE(Caption(), QStringLiteral("Vorschau: 20 Gleise"));
    const TBounds bounds = Form().Preview->Bounds();
    QImage picture(bounds.Width, bounds.Height, QImage::Format_RGB32);
    QPainter painter(&picture);
    qt::TQtCanvas qt(painter);
    testsupport::TTextBoxCanvas canvas(qt);
    DrawHeadspan(canvas, Form().Drawing(), bounds.Width, bounds.Height);
    QStringList collisions;
    for (const std::string& collision : canvas.Collisions()) {
      collisions << QString::fromStdString(collision);
    }
    QCOMPARE(collisions, QStringList());
    QStringList shown;
    for (const auto& text : canvas.Texts) {
      shown << QString::fromStdString(text.Text);
    }
    QVERIFY(shown.contains(QStringLiteral("Spannweite 2,10 m")));
    QVERIFY(shown.contains(QStringLiteral("0,10 m")));
    QVERIFY(std::any_of(shown.begin(), shown.end(), [](const QString& text) {
      bool number = false;
      return text.toInt(&number) > 0 && number;
    }));
  }

  void LeavesTheGapFieldsAsTyped() {
    // A run would set the third gap to "0"; the drawing must not.
    SetGaps({QStringLiteral("4,5"), QStringLiteral("0"), QStringLiteral("3")});
    QVERIFY(Form().Drawing().HasOutline);
    QCOMPARE(test::TextOf(Form().Edit7), QStringLiteral("3"));
  }

  void TakesNoFocus() {
    QWidget* box = test::Widget(Form().Preview);
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    QWidget* widget = test::Widget(Form().Edit2);
    for (int step = 0; step < 30; ++step) {
      QVERIFY(widget != box);
      widget = widget->nextInFocusChain();
    }
  }
};

}  // namespace
}  // namespace drahtolin

QTEST_MAIN(drahtolin::PreviewTest)
#include "preview_test.moc"
