// The window program as it is started: with no display it says so in one line instead of
// Qt's abort, and names a missing platform plugin; --help and --version answer without a
// window; with a display it runs until closed, deaf to the signal of a file size limit.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>

#include "qt/DisplayCheck.h"

namespace {

class StartupTest : public QObject {
  Q_OBJECT

  static QProcessEnvironment EnvironmentWithout(const QStringList& names) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : names) {
      environment.remove(name);
    }
    return environment;
  }

  // Runs the window program with the environment and arguments; false if it is still running
  // after 30 seconds.
  static bool RunToTheEnd(QProcess& program, const QProcessEnvironment& environment,
                          const QStringList& arguments = QStringList()) {
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(DRAHTOLIN_QT_PROGRAM), arguments);
    return program.waitForFinished(30000);
  }

  // Starts the window program on Qt's offscreen platform.
  static void StartOffscreen(QProcess& program) {
    QProcessEnvironment environment = EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY"});
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(DRAHTOLIN_QT_PROGRAM), QStringList());
  }

 private slots:
  void WithoutDisplayItSaysSoAndPointsAtTheCommandLine() {
    QProcess program;
    program.setProcessEnvironment(
        EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}));
    program.start(QStringLiteral(DRAHTOLIN_QT_PROGRAM), QStringList());
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    const QString error = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(error.count(QLatin1Char('\n')), 1);
    QVERIFY2(error.contains(QStringLiteral("drahtolin-cli")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("Anzeige")), qPrintable(error));
  }

  void ADisplayThatCannotBeOpenedIsNamedInOneLine() {
    QProcess program;
    QProcessEnvironment environment =
        EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    // No X server listens on a socket that does not exist.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral("unix:/nonexistent/x11:0"));
    QVERIFY(RunToTheEnd(program, environment));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString error = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(error,
             QStringLiteral("drahtolin: Die grafische Anzeige \"unix:/nonexistent/x11:0\" lässt "
                            "sich nicht öffnen; ohne Fenster erzeugt drahtolin-cli die "
                            "Objektdatei.\n"));
  }

  // --help and --version answer as drahtolin-cli does, with no display to open a window on.
  void HelpAndVersionAnswerWithoutAWindow() {
    const struct {
      const char* Option;
      const char* Begins;
    } cases[] = {{"--help", "Aufruf: drahtolin "},
                 {"-h", "Aufruf: drahtolin "},
                 {"--version", "drahtolin "}};
    for (const auto& c : cases) {
      QProcess program;
      QVERIFY(RunToTheEnd(program,
                          EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}),
                          {QString::fromLatin1(c.Option)}));
      QCOMPARE(program.exitStatus(), QProcess::NormalExit);
      QCOMPARE(program.exitCode(), 0);
      QCOMPARE(program.readAllStandardError(), QByteArray());
      const QString out = QString::fromUtf8(program.readAllStandardOutput());
      QVERIFY2(out.startsWith(QString::fromLatin1(c.Begins)), qPrintable(out));
      QVERIFY2(out.endsWith(QLatin1Char('\n')), qPrintable(out));
      if (out.startsWith(QStringLiteral("Aufruf"))) {
        QVERIFY2(out.contains(QStringLiteral("\nAnleitung: /")), qPrintable(out));
      }
    }
  }

  // A platform plugin that is not there is named, not blamed on the display; Qt's reason
  // follows.
  void AMissingPlatformPluginIsNamed() {
    QProcess program;
    QProcessEnvironment environment = EnvironmentWithout({"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("keine-plattform"));
    QVERIFY(RunToTheEnd(program, environment));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString error = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(error.startsWith(QStringLiteral("drahtolin: Die Qt-Plattform \"keine-plattform\" "
                                             "fehlt. Ohne Fenster erzeugt drahtolin-cli die "
                                             "Objektdatei.\n  Qt: ")),
             qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("keine-plattform\" in")), qPrintable(error));
  }

  void AMissingPlatformNamesThePackageThatBringsIt() {
    const struct {
      const char* Platform;
      const char* Package;  // empty: none known
    } cases[] = {{"wayland", "qt6-wayland"},
                 {"wayland-egl", "qt6-wayland"},
                 {"xcb", "libqt6gui6"},
                 {"vnc", "qt6-qpa-plugins"},
                 {"keine-plattform", ""}};
    for (const auto& c : cases) {
      const QString message =
          QString::fromStdString(drahtolin::qt::MissingPlatformMessage(c.Platform));
      QVERIFY2(message.contains(QStringLiteral("\"%1\" fehlt").arg(c.Platform)),
               qPrintable(message));
      if (*c.Package != '\0') {
        QVERIFY2(message.contains(QStringLiteral("mit dem Paket %1 (apt install %1)")
                                      .arg(QString::fromLatin1(c.Package))),
                 qPrintable(message));
      } else {
        QVERIFY2(!message.contains(QStringLiteral("Paket")), qPrintable(message));
      }
    }
  }

  void WithADisplayTheWindowRunsUntilClosed() {
    QProcess program;
    StartOffscreen(program);
    QVERIFY(program.waitForStarted(30000));
    QVERIFY2(!program.waitForFinished(1500), "the window program ended by itself");
    program.kill();
    QVERIFY(program.waitForFinished(30000));
  }

  // A file size limit ends a write with EFBIG (the error box's "E/A-Fehler 112") only if
  // SIGXFSZ, which would kill the program first, is ignored.
  void TheSignalOfAFileSizeLimitIsIgnored() {
    // Ignored signals are inherited: the program must ignore it itself.
    std::signal(SIGXFSZ, SIG_DFL);
    QProcess program;
    StartOffscreen(program);
    QVERIFY(program.waitForStarted(30000));
    const quint64 bit = quint64(1) << (SIGXFSZ - 1);
    quint64 ignored = 0;
    QElapsedTimer waited;
    waited.start();
    while ((ignored & bit) == 0 && waited.elapsed() < 10000 &&
           program.state() == QProcess::Running) {
      QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
      if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
          if (line.startsWith("SigIgn:")) {
            ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
          }
        }
      }
      QTest::qWait(20);
    }
    program.kill();
    QVERIFY(program.waitForFinished(30000));
    QVERIFY2((ignored & bit) != 0, qPrintable(QString::number(ignored, 16)));
  }
};

}  // namespace

QTEST_GUILESS_MAIN(StartupTest)
#include "startup_test.moc"
