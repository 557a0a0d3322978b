// The window program as it is started: with no display it says so in one line instead of
// Qt's abort; with one it runs until closed, deaf to the signal of a file size limit.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>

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
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(DRAHTOLIN_QT_PROGRAM), QStringList());
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString error = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(error,
             QStringLiteral("drahtolin: Die grafische Anzeige \"unix:/nonexistent/x11:0\" lässt "
                            "sich nicht öffnen; ohne Fenster erzeugt drahtolin-cli die "
                            "Objektdatei.\n"));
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
