// The drawing under the gap row follows the texts as they are typed, shows the run's message
// where a run would stop, and never changes a field.
#include <QTest>
#include <memory>

#include "generator/DecimalSeparator.h"
#include "window/Application.h"
#include "window/Unit1.h"

namespace drahtolin {
namespace {

class PreviewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form_;

  void SetGaps(const QStringList& gaps) {
    const auto fields = form_->GapFields();
    for (qsizetype k = 0; k < gaps.size(); ++k) {
      fields[static_cast<std::size_t>(k)]->setText(gaps[k]);
    }
  }

 private slots:
  void initTestCase() { InitializeApplication(*qApp); }
  void init() {
    SetDecimalSeparator(',');
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void FollowsTheTextsAsTheyChange() {
    // All gaps "0" at start: a run would stop at the zero span.
    QVERIFY(!form_->Preview->HasOutline());
    QCOMPARE(form_->Preview->Caption(), QStringLiteral("Vorschau: Bitte Gleisabstände eingeben!"));

    SetGaps({QStringLiteral("4,5"), QStringLiteral("4,5")});
    QVERIFY(form_->Preview->HasOutline());
    QCOMPARE(form_->Preview->Caption(),
             QStringLiteral("Vorschau: Spannweite 9 m, Durchhang 4,2 m, 1 Gleis"));

    form_->Edit2->setText(QStringLiteral("1,2,3"));
    QVERIFY(!form_->Preview->HasOutline());
    QCOMPARE(form_->Preview->Caption(),
             QStringLiteral("Vorschau: '1,2,3' ist kein gültiger Gleitkommawert"));
  }

  void LeavesTheGapFieldsAsTyped() {
    // A run would set the third gap to "0"; the drawing must not.
    SetGaps({QStringLiteral("4,5"), QStringLiteral("0"), QStringLiteral("3")});
    QVERIFY(form_->Preview->HasOutline());
    QCOMPARE(form_->Edit7->text(), QStringLiteral("3"));
  }

  void TakesNoFocus() {
    QCOMPARE(form_->Preview->focusPolicy(), Qt::NoFocus);
    QWidget* widget = form_->Edit2;
    for (int step = 0; step < 30; ++step) {
      QVERIFY(widget != form_->Preview);
      widget = widget->nextInFocusChain();
    }
  }
};

}  // namespace
}  // namespace drahtolin

QTEST_MAIN(drahtolin::PreviewTest)
#include "preview_test.moc"
