// The window program as it is started: with no display it says so in one line instead of
// Qt's abort; with one it runs until closed.
#include <QProcess>
#include <QTest>

namespace {

// Runs the built window program as a child process and judges it from outside, by its exit state
// and its output. Each test composes the child's environment first, since the display variables
// decide which start-up path is taken. Two tests expect an early end with exit code 1 and a
// one-line message, the third a program that keeps running.
class StartupTest : public QObject {
  Q_OBJECT

  static QProcessEnvironment EnvironmentWithout(const QStringList& names) {
    // A copy of the test's own environment: the child keeps everything else it may need to start,
    // and the test process itself is not changed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : names) {
      environment.remove(name);
    }
    return environment;
  }

 private slots:
  void WithoutDisplayItSaysSoAndPointsAtTheCommandLine() {
    QProcess program;
    program.setProcessEnvironment(
        EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}));
    program.start(QStringLiteral(DRAHTOLIN_WINDOW_PROGRAM), QStringList());
    QVERIFY(program.waitForFinished(30000));
    // An abort inside Qt would end the child by a signal and be reported as CrashExit, so this
    // check tells an orderly refusal from a crash.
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
    // With the Wayland and platform variables removed, the DISPLAY inserted below is the only one
    // of the three that can steer the child.
    QProcessEnvironment environment =
        EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    // No X server listens on a socket that does not exist.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral("unix:/nonexistent/x11:0"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(DRAHTOLIN_WINDOW_PROGRAM), QStringList());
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
    QProcessEnvironment environment = EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY"});
    // The offscreen platform draws into memory, so this test also runs on a machine without a
    // screen.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(DRAHTOLIN_WINDOW_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted(30000));
    // waitForFinished returns false on a timeout, so passing means that the child was still alive
    // after 1.5 seconds.
    QVERIFY2(!program.waitForFinished(1500), "the window program ended by itself");
    program.kill();
    // Waits for the killed child to be gone before its QProcess is destroyed.
    QVERIFY(program.waitForFinished(30000));
  }
};

}  // namespace

// The test creates no widgets, and an application object without a GUI lets it run where no
// display exists.
QTEST_GUILESS_MAIN(StartupTest)
#include "startup_test.moc"
