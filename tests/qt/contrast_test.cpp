// The drawing in the palette's colours while the desktop asks for high contrast: what the
// portal's settings and GTK_THEME say, and a change followed while the window is open. Runs
// on a private session bus with a stand-in portal that the test starts and stops.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QTest>
#include <memory>

#include "QtTestSupport.h"
#include "qt/QtDesktopContrast.h"

namespace drahtolin {
namespace {

const QString Appearance = QStringLiteral("org.freedesktop.appearance");
const QString GnomeAccessibility = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString GnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
constexpr int PortalDeadlineMs = 10000;

// A high-contrast pair of a dark theme, as a desktop's palette would give it.
const QColor ThemeGround(0, 0, 0);
const QColor ThemeText(255, 255, 0);
const QColor White(255, 255, 255);

bool PortalRuns() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(PortalService);
}

class ContrastTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QProcess> portal_;
  std::unique_ptr<test::TQtProgram> program_;

  // Starts the stand-in portal with settings given as group, key, typed value.
  bool StartPortal(const QStringList& settings) {
    portal_ = std::make_unique<QProcess>();
    portal_->setProcessChannelMode(QProcess::ForwardedChannels);
    portal_->start(QStringLiteral(DRAHTOLIN_PORTAL_STANDIN), settings);
    if (!portal_->waitForStarted(PortalDeadlineMs)) {
      return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (!PortalRuns() && clock.elapsed() < PortalDeadlineMs) {
      QTest::qWait(20);
    }
    return PortalRuns();
  }
  void StopPortal() {
    if (portal_ != nullptr) {
      portal_->kill();
      portal_->waitForFinished(PortalDeadlineMs);
      portal_.reset();
    }
  }
  // Changes a setting in the stand-in, which signals it as the portal does.
  void SetSetting(const QString& group, const QString& key, const QString& value) {
    QDBusMessage set = QDBusMessage::createMethodCall(
        PortalService, QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Set"));
    set << group << key << value;
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(set, QDBus::Block, PortalDeadlineMs);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
  }

  void OpenWindow() {
    program_ = std::make_unique<test::TQtProgram>();
    program_->Form().Show();
    QVERIFY(QTest::qWaitForWindowExposed(test::Widget(program_->Form())));
  }
  QImage Drawing() const { return test::Widget(program_->Form().Preview)->grab().toImage(); }
  // Inside the frame, where nothing but the panel is painted.
  QColor Panel() const { return Drawing().pixelColor(3, 3); }
  QColor Frame() const {
    const QImage picture = Drawing();
    return picture.pixelColor(0, picture.height() / 2);
  }

 private slots:
  void init() {
    qunsetenv("GTK_THEME");
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Base, ThemeGround);
    palette.setColor(QPalette::Text, ThemeText);
    QApplication::setPalette(palette);
  }
  void cleanup() {
    program_.reset();
    StopPortal();
  }

  void AsksForHighContrast_data() {
    QTest::addColumn<bool>("portalContrast");
    QTest::addColumn<bool>("gnomeHighContrast");
    QTest::addColumn<QString>("gnomeTheme");
    QTest::addColumn<QString>("themeVariable");
    QTest::addColumn<bool>("asks");
    QTest::newRow("nothing said") << false << false << QString() << QString() << false;
    QTest::newRow("ordinary themes") << false << false << "Adwaita"
                                     << "Adwaita:dark" << false;
    QTest::newRow("portal's contrast") << true << false << QString() << QString() << true;
    QTest::newRow("GNOME's switch") << false << true << "Adwaita" << QString() << true;
    QTest::newRow("GNOME's theme") << false << false << "HighContrast" << QString() << true;
    QTest::newRow("inverse theme forced")
        << false << false << QString() << "HighContrastInverse" << true;
    QTest::newRow("theme with variant")
        << false << false << QString() << "HighContrast:dark" << true;
    QTest::newRow("a name that only contains it")
        << false << false << "MyHighContrast" << QString() << false;
  }
  void AsksForHighContrast() {
    QFETCH(bool, portalContrast);
    QFETCH(bool, gnomeHighContrast);
    QFETCH(QString, gnomeTheme);
    QFETCH(QString, themeVariable);
    QFETCH(bool, asks);
    QCOMPARE(
        qt::AsksForHighContrast({portalContrast, gnomeHighContrast, gnomeTheme, themeVariable}),
        asks);
  }

  // Without a portal the drawing keeps its own colours on its white panel.
  void KeepsItsColoursWhenNothingAsks() {
    QVERIFY(!PortalRuns());
    OpenWindow();
    QCOMPARE(Panel(), White);
  }

  void TakesTheThemeNamedInGtkTheme() {
    qputenv("GTK_THEME", "HighContrastInverse");
    OpenWindow();
    QCOMPARE(Panel(), ThemeGround);
    QCOMPARE(Frame(), ThemeText);
  }

  // The portal's settings read at start, then each change the portal signals.
  void FollowsThePortal() {
    QVERIFY(StartPortal({Appearance, QStringLiteral("contrast"), QStringLiteral("u:1")}));
    OpenWindow();
    QTRY_COMPARE_WITH_TIMEOUT(Panel(), ThemeGround, PortalDeadlineMs);
    QCOMPARE(Frame(), ThemeText);

    SetSetting(Appearance, QStringLiteral("contrast"), QStringLiteral("u:0"));
    QTRY_COMPARE_WITH_TIMEOUT(Panel(), White, PortalDeadlineMs);

    SetSetting(GnomeAccessibility, QStringLiteral("high-contrast"), QStringLiteral("b:true"));
    QTRY_COMPARE_WITH_TIMEOUT(Panel(), ThemeGround, PortalDeadlineMs);
    SetSetting(GnomeAccessibility, QStringLiteral("high-contrast"), QStringLiteral("b:false"));
    QTRY_COMPARE_WITH_TIMEOUT(Panel(), White, PortalDeadlineMs);

    // A palette changed while high contrast is on is painted at once.
    SetSetting(GnomeInterface, QStringLiteral("gtk-theme"), QStringLiteral("s:HighContrast"));
    QTRY_COMPARE_WITH_TIMEOUT(Panel(), ThemeGround, PortalDeadlineMs);
    QPalette light = QApplication::palette();
    light.setColor(QPalette::Base, White);
    light.setColor(QPalette::Text, QColor(0, 0, 0));
    QApplication::setPalette(light);
    QTRY_COMPARE_WITH_TIMEOUT(Panel(), White, PortalDeadlineMs);
    QCOMPARE(Frame(), QColor(0, 0, 0));
  }

  // A portal that starts after the window, or goes away, is followed too.
  void FollowsThePortalComingAndGoing() {
    OpenWindow();
    QCOMPARE(Panel(), White);
    QVERIFY(StartPortal(
        {GnomeAccessibility, QStringLiteral("high-contrast"), QStringLiteral("b:true")}));
    QTRY_COMPARE_WITH_TIMEOUT(Panel(), ThemeGround, PortalDeadlineMs);
    StopPortal();
    QTRY_COMPARE_WITH_TIMEOUT(Panel(), White, PortalDeadlineMs);
  }
};

}  // namespace
}  // namespace drahtolin

QTEST_MAIN(drahtolin::ContrastTest)
#include "contrast_test.moc"
