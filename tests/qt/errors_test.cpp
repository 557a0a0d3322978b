// An error escaping any handler of the form, in whichever Qt event it runs (key, character,
// text change, click, paint), ends in the default error box; none reaches Qt's event
// dispatch, which would end the program.
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "QtTestSupport.h"
#include "arith/Exception.h"

namespace drahtolin {
namespace {

class ErrorsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TQtProgram> program_;

  TForm1& Form() const { return program_->Form(); }
  QLineEdit* FileNameField() const { return test::Widget<QLineEdit>(Form().Edit25); }

  static void ExpectErrorBox(const std::shared_ptr<test::TShownBox>& shown, const char* text) {
    QTRY_VERIFY_WITH_TIMEOUT(shown->Shown, test::BoxDeadlineMs);
    QCOMPARE(shown->Text, QString::fromUtf8(text));
    QCOMPARE(shown->Icon, QMessageBox::Critical);
    QCOMPARE(shown->Caption, QStringLiteral("Drahtolin"));
  }

 private slots:
  void init() {
    program_ = std::make_unique<test::TQtProgram>();
    Form().Show();
    QVERIFY(QTest::qWaitForWindowActive(test::Widget(Form())));
  }
  void cleanup() { program_.reset(); }

  void KeyDownHandler() {
    Form().Edit25->OnKeyDown = [](TControl*, TKey&, TShiftState) {
      throw Exception("Taste verweigert");
    };
    FileNameField()->setFocus();
    FileNameField()->end(false);
    const auto shown = test::CloseNextMessageBox();
    test::TypeCharacters(FileNameField(), QStringLiteral("x"));
    ExpectErrorBox(shown, "Taste verweigert.");
    // The character was produced before the key-down failed; it still arrives.
    QCOMPARE(FileNameField()->text(), QStringLiteral("QTW.qvlobjx"));
  }

  void CharacterHandler() {
    Form().Edit25->OnKeyPress = [](TControl*, TKeyChar&) { throw Exception("Zeichen verweigert"); };
    FileNameField()->setFocus();
    const auto shown = test::CloseNextMessageBox();
    test::TypeCharacters(FileNameField(), QStringLiteral("x"));
    ExpectErrorBox(shown, "Zeichen verweigert.");
    // Its handler did not finish: the character is not delivered.
    QCOMPARE(FileNameField()->text(), QStringLiteral("QTW.qvlobj"));
  }

  void ChangeHandler() {
    Form().Edit25->OnChange = [](TControl*) { throw Exception("Änderung verweigert"); };
    const auto shown = test::CloseNextMessageBox();
    Form().Edit25->SetText("neu");
    ExpectErrorBox(shown, "Änderung verweigert.");
    QCOMPARE(FileNameField()->text(), QStringLiteral("neu"));
  }

  void ClickHandler() {
    Form().Button1->OnClick = [](TControl*) { throw Exception("Klick verweigert"); };
    const auto shown = test::CloseNextMessageBox();
    QTest::mouseClick(test::Widget(Form().Button1), Qt::LeftButton);
    ExpectErrorBox(shown, "Klick verweigert.");
  }

  // Qt cannot run the box's modal loop inside a paint event; it follows the painting.
  void PaintHandler() {
    int failures = 0;
    Form().Preview->OnPaint = [&failures](TControl*, TCanvas&) {
      ++failures;
      throw Exception("Zeichnen verweigert");
    };
    const auto shown = test::CloseNextMessageBox();
    test::Widget(Form().Preview)->grab();
    ExpectErrorBox(shown, "Zeichnen verweigert.");
    QVERIFY(failures >= 1);
    Form().Preview->OnPaint = nullptr;
  }
};

}  // namespace
}  // namespace drahtolin

QTEST_MAIN(drahtolin::ErrorsTest)
#include "errors_test.moc"
