// The message box of the generate command and the default error box that every handler's
// escaping error ends in, as the Qt backend shows them.
#include <QFontDatabase>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "QtTestSupport.h"
#include "arith/Exception.h"

namespace drahtolin {
namespace {

QRect ScreenArea() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

// The rows of a picture that hold ink, counted as bands of text lines.
int InkedLineCount(const QImage& picture) {
  const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
  int lines = 0;
  bool inLine = false;
  for (int y = 0; y < gray.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < gray.width() && !ink; ++x) {
      ink = qGray(gray.pixel(x, y)) < 128;
    }
    lines += (ink && !inLine) ? 1 : 0;
    inLine = ink;
  }
  return lines;
}

class BoxesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TQtProgram> program_;

  // Raises the error in a handler run by the application and answers the box it showed.
  std::shared_ptr<test::TShownBox> ErrorBoxFor(const std::string& message) {
    const auto shown = test::CloseNextMessageBox();
    program_->Application().RunHandler([&] { throw Exception(message); });
    return shown;
  }

 private slots:
  void init() { program_ = std::make_unique<test::TQtProgram>(); }
  void cleanup() { program_.reset(); }

  void MessageBoxShowsTheTextUnchangedWithoutIcon_data() {
    QTest::addColumn<int>("closingKey");
    QTest::newRow("closed by Enter") << int(Qt::Key_Return);
    QTest::newRow("closed by Escape") << int(Qt::Key_Escape);
  }
  void MessageBoxShowsTheTextUnchangedWithoutIcon() {
    QFETCH(int, closingKey);
    const auto shown = test::CloseNextMessageBox(closingKey);
    program_->Application().ShowMessage("Du solltest einen Dateinamen eingeben");
    QVERIFY(shown->Shown);
    QVERIFY(!shown->Forced);
    QCOMPARE(shown->Caption, QStringLiteral("Drahtolin"));
    QCOMPARE(shown->Text, QStringLiteral("Du solltest einen Dateinamen eingeben"));
    QCOMPARE(shown->Format, Qt::PlainText);
    QCOMPARE(shown->Icon, QMessageBox::NoIcon);
    QCOMPARE(shown->Buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(shown->Modality, Qt::ApplicationModal);
    QVERIFY2(qAbs(shown->Geometry.center().x() - ScreenArea().center().x()) <= 1,
             "not centred across the screen");
    QVERIFY2(qAbs(shown->Geometry.center().y() - ScreenArea().center().y()) <= 1,
             "not centred down the screen");
  }

  // Qt alone would wrap at 500 px on a screen this wide.
  void LongTextWrapsAtHalfTheScreenWidth() {
    QVERIFY(ScreenArea().width() > 1000);
    const QString words = QStringLiteral("Gleisabstände ").repeated(60).trimmed();
    const auto shown = test::CloseNextMessageBox();
    program_->Application().ShowMessage(words.toStdString());
    QVERIFY(shown->Shown);
    QCOMPARE(shown->Text, words);
    QCOMPARE(shown->LabelSize.width(), ScreenArea().width() / 2);
    QVERIFY(shown->LabelSize.height() > 3 * shown->LabelSize.width() / 100);
  }

  void ShortTextStaysOnOneLine() {
    const auto shown = test::CloseNextMessageBox();
    program_->Application().ShowMessage("Bitte Eingabe machen!");
    QVERIFY(shown->Shown);
    QVERIFY(shown->LabelSize.width() < ScreenArea().width() / 4);
    QVERIFY(shown->LabelSize.height() < 2 * QFontMetrics(QApplication::font()).height());
  }

  // A field of 400 letters gives a word wider than any box: it is broken inside the box,
  // so that its end and the closing quote can be read.
  void WordWiderThanTheBoxWrapsInsideIt() {
    const std::string field(400, 'x');
    const auto shown = ErrorBoxFor("'" + field + "' ist kein gültiger Gleitkommawert");
    QVERIFY(shown->Shown);
    QCOMPARE(shown->Text, QString::fromStdString("'" + field +
                                                 "' ist kein gültiger "
                                                 "Gleitkommawert."));
    QCOMPARE(shown->LabelSize.width(), ScreenArea().width() / 2);
    QVERIFY2(shown->ScreenArea.contains(shown->Geometry), "the box runs past the screen");
    // As many lines as the text needs at the label's width: none of it runs past the edge.
    const double textWidth = QFontMetricsF(QApplication::font()).horizontalAdvance(shown->Text);
    const int needed = static_cast<int>(std::ceil(textWidth / shown->LabelSize.width()));
    const int painted = InkedLineCount(shown->LabelPicture);
    QVERIFY2(painted >= needed,
             qPrintable(QStringLiteral("%1 lines painted, %2 needed").arg(painted).arg(needed)));
  }

  // The window manager shortens a caption that finds too little room beside the title bar's
  // icon and buttons ("Dra...lin"); a box with a short text is widened for it.
  void BoxWithAShortTextHasRoomForItsCaption_data() {
    QTest::addColumn<bool>("error");
    QTest::newRow("error box") << true;
    QTest::newRow("message box") << false;
  }
  void BoxWithAShortTextHasRoomForItsCaption() {
    QFETCH(bool, error);
    std::shared_ptr<test::TShownBox> shown;
    if (error) {
      shown = ErrorBoxFor("E/A-Fehler 32");
    } else {
      shown = test::CloseNextMessageBox();
      program_->Application().ShowMessage("OK?");
    }
    QVERIFY(shown->Shown);
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const QFontMetrics metrics(title);
    // Beside the caption: the icon and three buttons, a line and a half of that font each.
    const int needed =
        metrics.horizontalAdvance(QStringLiteral("Drahtolin")) + 6 * metrics.height();
    QVERIFY2(shown->Geometry.width() >= needed,
             qPrintable(
                 QStringLiteral("%1 px wide, %2 needed").arg(shown->Geometry.width()).arg(needed)));
  }

  // An error escaping a handler ends it and appears in the default error box.
  void ErrorBoxShowsTheErrorWithThePeriodRule_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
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
    QTest::newRow("markup shown as text") << int(Drahtolin) << "<b>x</b>"
                                          << "<b>x</b>.";
    QTest::newRow("standard exception") << int(Standard) << "kaputt"
                                        << "kaputt.";
    QTest::newRow("anything else") << int(Other) << ""
                                   << "Unbekannter Fehler.";
  }
  void ErrorBoxShowsTheErrorWithThePeriodRule() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    const auto shown = test::CloseNextMessageBox();
    bool restOfHandlerRan = false;
    const bool finished = program_->Application().RunHandler([&] {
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
    QVERIFY(program_->Application().RunHandler([&] { ++runs; }));
    QCOMPARE(runs, 1);
    QTest::qWait(50);
    QVERIFY(!shown->Shown);
  }
};

}  // namespace
}  // namespace drahtolin

QTEST_MAIN(drahtolin::BoxesTest)
#include "boxes_test.moc"
