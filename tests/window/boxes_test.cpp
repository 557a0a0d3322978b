// The message box of the generate command and the default error box that every handler's
// escaping error ends in.
#include <QScreen>
#include <QTest>
#include <stdexcept>

#include "WindowTestSupport.h"
#include "arith/Exception.h"
#include "window/HandlerInvocation.h"
#include "window/MessageBoxes.h"

namespace drahtolin {
namespace {

// The available area leaves out panels and docks, so centring is measured against the space a
// window can really use.
QRect ScreenArea() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. Each test sets up its watcher before the box opens, because the call that shows
// the box returns only after the box is closed.
class BoxesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitializeApplication(*qApp); }

  void MessageBoxShowsTheTextUnchangedWithoutIcon_data() {
    QTest::addColumn<int>("closingKey");
    QTest::newRow("closed by Enter") << int(Qt::Key_Return);
    QTest::newRow("closed by Escape") << int(Qt::Key_Escape);
  }
  void MessageBoxShowsTheTextUnchangedWithoutIcon() {
    QFETCH(int, closingKey);
    // Hold on to the result: the watcher keeps only a weak pointer and gives up once it is gone,
    // which would leave the box open and the test hanging.
    const auto shown = test::CloseNextMessageBox(closingKey);
    ShowMessageBox("Du solltest einen Dateinamen eingeben");
    QVERIFY(shown->Shown);
    QCOMPARE(shown->Caption, QStringLiteral("Drahtolin"));
    QCOMPARE(shown->Text, QStringLiteral("Du solltest einen Dateinamen eingeben"));
    QCOMPARE(shown->Format, Qt::PlainText);
    QCOMPARE(shown->Icon, QMessageBox::NoIcon);
    QCOMPARE(shown->Buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(shown->Modality, Qt::ApplicationModal);
    // One pixel of slack, since the centre of a rectangle is rounded to whole pixels.
    QVERIFY2(qAbs(shown->Geometry.center().x() - ScreenArea().center().x()) <= 1,
             "not centred across the screen");
    QVERIFY2(qAbs(shown->Geometry.center().y() - ScreenArea().center().y()) <= 1,
             "not centred down the screen");
  }

  // Qt alone would wrap at 500 px on a screen this wide.
  void LongTextWrapsAtHalfTheScreenWidth() {
    // Half of more than 1000 is more than 500, so the width checked below cannot come from Qt's
    // own limit.
    QVERIFY(ScreenArea().width() > 1000);
    const QString words = QStringLiteral("Gleisabstände ").repeated(60).trimmed();
    const auto shown = test::CloseNextMessageBox();
    ShowMessageBox(words.toStdString());
    QVERIFY(shown->Shown);
    QCOMPARE(shown->Text, words);
    QCOMPARE(shown->LabelSize.width(), ScreenArea().width() / 2);
    // A rough floor that rules out a single flat line: a label 960 wide must be higher than 28.
    QVERIFY(shown->LabelSize.height() > 3 * shown->LabelSize.width() / 100);
  }

  void ShortTextStaysOnOneLine() {
    const auto shown = test::CloseNextMessageBox();
    ShowMessageBox("Bitte Eingabe machen!");
    QVERIFY(shown->Shown);
    QVERIFY(shown->LabelSize.width() < ScreenArea().width() / 4);
    // Less than two line heights means the text did not wrap.
    QVERIFY(shown->LabelSize.height() < 2 * QFontMetrics(QApplication::font()).height());
  }

  // An error escaping a handler ends it and appears in the default error box.
  void ErrorBoxShowsTheErrorWithThePeriodRule_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    // The rows store these as numbers and the test compares with 0 and 1, so the order here must
    // match the branches there.
    enum { Drahtolin, Standard, Other };
    QTest::newRow("ends in a letter: period added")
        << int(Drahtolin) << "'1,2,3' ist kein gültiger Gleitkommawert"
        << "'1,2,3' ist kein gültiger Gleitkommawert.";
    QTest::newRow("ends in an umlaut: period added") << int(Drahtolin) << "Gleitkommaüberlauf ä"
                                                     << "Gleitkommaüberlauf ä.";
    QTest::newRow("ends in a period: unchanged") << int(Drahtolin) << "Datei nicht gefunden."
                                                 << "Datei nicht gefunden.";
    QTest::newRow("ends in an exclamation mark: unchanged") << int(Drahtolin) << "Fehler!"
                                                            << "Fehler!";
    // The last character is '>', which lies above the full stop, hence the added period.
    QTest::newRow("markup shown as text") << int(Drahtolin) << "<b>x</b>"
                                          << "<b>x</b>.";
    QTest::newRow("standard exception") << int(Standard) << "kaputt"
                                        << "kaputt.";
    // A thrown value that is no exception carries no text, so the message stays empty and a fixed
    // one is expected.
    QTest::newRow("anything else") << int(Other) << ""
                                   << "Unbekannter Fehler.";
  }
  void ErrorBoxShowsTheErrorWithThePeriodRule() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    const auto shown = test::CloseNextMessageBox();
    bool restOfHandlerRan = false;
    // Returns false when an error escaped the handler, and only after the box has been closed.
    const bool finished = InvokeHandler([&] {
      if (kind == 0) {
        throw Exception(message.toStdString());
      }
      if (kind == 1) {
        throw std::runtime_error(message.toStdString());
      }
      throw 42;
      restOfHandlerRan = true;
    });
    QVERIFY(!finished);
    QVERIFY(!restOfHandlerRan);
    QVERIFY(shown->Shown);
    QCOMPARE(shown->Text, expected);
    QCOMPARE(shown->Format, Qt::PlainText);
    QCOMPARE(shown->Caption, QStringLiteral("Drahtolin"));
    QCOMPARE(shown->Icon, QMessageBox::Critical);
    QCOMPARE(shown->Buttons, QStringList{QStringLiteral("OK")});
  }

  void HandlerWithoutErrorShowsNothing() {
    const auto shown = test::CloseNextMessageBox();
    int runs = 0;
    QVERIFY(InvokeHandler([&] { ++runs; }));
    QCOMPARE(runs, 1);
    // Gives the watcher, which looks every 10 ms, several chances to find a box that should not be
    // there.
    QTest::qWait(50);
    QVERIFY(!shown->Shown);
  }
};

}  // namespace
}  // namespace drahtolin

// Creates the QApplication that qApp refers to in initTestCase.
QTEST_MAIN(drahtolin::BoxesTest)
#include "boxes_test.moc"
