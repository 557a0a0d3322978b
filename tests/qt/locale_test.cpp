// Under German regional settings, the C library still formats numbers with ".": Qt's
// QApplication sets every locale category from the environment, and the Qt backend sets the
// numeric one back at once. The input conversion reads the regional separator on its own.
#include <sys/wait.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "QtTestSupport.h"
#include "generator/DecimalSeparator.h"

namespace drahtolin {
namespace {

// The machine may have no German locale installed; one is built into a temporary folder and
// found through LOCPATH, which glibc honours when it loads a locale. Set before the
// QApplication is made.
class TGermanSettings {
 public:
  TGermanSettings() {
    if (!folder_.isValid()) {
      return;
    }
    const std::string target = folder_.filePath(QStringLiteral("de_DE.UTF-8")).toStdString();
    const std::string command = "localedef -i de_DE -f UTF-8 '" + target + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    built_ = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) <= 1 &&
             QFile::exists(QString::fromStdString(target + "/LC_NUMERIC"));
    if (built_) {
      qputenv("LOCPATH", folder_.path().toLocal8Bit());
      qputenv("LC_ALL", "de_DE.UTF-8");
    }
  }
  bool Built() const { return built_; }

 private:
  QTemporaryDir folder_;
  bool built_ = false;
};

std::string Formatted(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

class LocaleTest : public QObject {
  Q_OBJECT

  bool german_;

 public:
  explicit LocaleTest(bool german) : german_(german) {}

 private slots:
  void init() {
    if (!german_) {
      QSKIP(
          "SKIPPED: could not build the de_DE.UTF-8 locale with localedef (is the 'locales' "
          "package installed?)");
    }
  }

  // Without the backend, the C library would format with the regional ",".
  void QApplicationTakesTheRegionalSettings() {
    QCOMPARE(std::string(std::setlocale(LC_NUMERIC, nullptr)), std::string("de_DE.UTF-8"));
    QCOMPARE(Formatted(2.5), std::string("2,50"));
  }

  void TheBackendFormatsNumbersWithAFullStop() {
    const test::TQtProgram program;
    QCOMPARE(std::string(std::setlocale(LC_NUMERIC, nullptr)), std::string("C"));
    QCOMPARE(Formatted(2.5), std::string("2.50"));
    // Only the numeric category: texts and characters keep the user's settings.
    QCOMPARE(std::string(std::setlocale(LC_CTYPE, nullptr)), std::string("de_DE.UTF-8"));
    // The fields are still read with the regional separator.
    QCOMPARE(RefreshDecimalSeparator(), ',');
    program.Form().Edit5->SetText("4,5");
    program.Form().Edit6->SetText("4,5");
    QVERIFY(program.Form().Drawing().HasOutline);
    QCOMPARE(program.Form().Drawing().Caption, std::string("Vorschau: 1 Gleis"));
  }
};

}  // namespace
}  // namespace drahtolin

int main(int argc, char** argv) {
  const drahtolin::TGermanSettings german;
  QApplication application(argc, argv);
  drahtolin::LocaleTest test(german.Built());
  return QTest::qExec(&test, argc, argv);
}

#include "locale_test.moc"
