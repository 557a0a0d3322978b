// The desktop's wish for high contrast on Linux, read through the XDG desktop portal.
#include "qt/QtDesktopContrast.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QMap>
#include <QVariantMap>

namespace drahtolin::qt {
namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString Appearance = QStringLiteral("org.freedesktop.appearance");
const QString GnomeAccessibility = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString GnomeInterface = QStringLiteral("org.gnome.desktop.interface");
// A portal that answers late is still heard by its change signal; the first paint does not
// wait for it.
constexpr int PortalTimeoutMs = 5000;

// Compares only the start and ignores case, so HighContrast:dark and HighContrastInverse both
// count, while an empty name, as when GTK_THEME is unset, does not.
bool IsHighContrastTheme(const QString& name) {
  return name.startsWith(QStringLiteral("HighContrast"), Qt::CaseInsensitive);
}

TColor ColourOf(const QColor& colour) {
  return TColor{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                static_cast<std::uint8_t>(colour.blue())};
}

}  // namespace

// One source is enough: turning GNOME's switch off leaves high contrast on while GTK_THEME still
// names such a theme.
bool AsksForHighContrast(const TDesktopContrastSettings& settings) {
  return settings.PortalContrast || settings.GnomeHighContrast ||
         IsHighContrastTheme(settings.GnomeTheme) || IsHighContrastTheme(settings.ThemeVariable);
}

// GTK_THEME is read before the bus check, so it counts even without a session bus. The change
// signal and the service watcher are set up before the first ReadPortal, so that a change made
// while the reply is under way is not missed.
TQtDesktopContrast::TQtDesktopContrast() {
  settings_.ThemeVariable = qEnvironmentVariable("GTK_THEME");
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return;
  }
  bus.connect(PortalService, PortalPath, SettingsInterface, QStringLiteral("SettingChanged"), this,
              SLOT(AdoptSetting(QDBusMessage)));
  auto* watcher =
      new QDBusServiceWatcher(PortalService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &TQtDesktopContrast::ReadPortal);
  connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this,
          &TQtDesktopContrast::ForgetPortal);
  ReadPortal();
}

std::optional<THighContrast> TQtDesktopContrast::Colours(const QPalette& palette) const {
  if (!AsksForHighContrast(settings_)) {
    return std::nullopt;
  }
  return THighContrast{ColourOf(palette.color(QPalette::Base)),
                       ColourOf(palette.color(QPalette::Text))};
}

// Sends the request and returns at once; settings_ changes only when the reply is handled. Runs at
// start and again when the portal appears on the bus.
void TQtDesktopContrast::ReadPortal() {
  QDBusMessage read = QDBusMessage::createMethodCall(PortalService, PortalPath, SettingsInterface,
                                                     QStringLiteral("ReadAll"));
  read << QStringList{Appearance, GnomeAccessibility, GnomeInterface};
  auto* pending = new QDBusPendingCallWatcher(
      QDBusConnection::sessionBus().asyncCall(read, PortalTimeoutMs), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    // The watcher is still emitting its signal here, so the event loop deletes it later.
    call->deleteLater();
    const QDBusMessage reply = call->reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      // No portal, or one without settings: the desktop has said nothing.
      return;
    }
    // The reply maps each group to its own keys and values. They are adopted before the one
    // Changed, so a listener sees the complete set; a key missing from the reply keeps its former
    // value.
    QMap<QString, QVariantMap> groups;
    reply.arguments().constFirst().value<QDBusArgument>() >> groups;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
      for (auto setting = group->cbegin(); setting != group->cend(); ++setting) {
        Adopt(group.key(), setting.key(), setting.value());
      }
    }
    emit Changed();
  });
}

// Drops what the portal said, but keeps the theme from the environment, which did not come from
// the portal and still holds without it.
void TQtDesktopContrast::ForgetPortal() {
  const QString variable = settings_.ThemeVariable;
  settings_ = TDesktopContrastSettings{};
  settings_.ThemeVariable = variable;
  emit Changed();
}

// Changed follows even when Adopt does not know the key, so it means that the settings may have
// changed, not that they did.
void TQtDesktopContrast::AdoptSetting(const QDBusMessage& change) {
  const QList<QVariant> arguments = change.arguments();
  if (arguments.size() == 3) {
    // In the signal the value arrives wrapped in a QDBusVariant and has to be unwrapped; the
    // values in ReadAll's maps are already plain.
    Adopt(arguments[0].toString(), arguments[1].toString(),
          arguments[2].value<QDBusVariant>().variant());
    emit Changed();
  }
}

void TQtDesktopContrast::Adopt(const QString& group, const QString& key, const QVariant& value) {
  if (group == Appearance && key == QStringLiteral("contrast")) {
    // Only 1 switches this on: 0, another number or a value that is no number gives false.
    settings_.PortalContrast = value.toUInt() == 1;
  } else if (group == GnomeAccessibility && key == QStringLiteral("high-contrast")) {
    settings_.GnomeHighContrast = value.toBool();
  } else if (group == GnomeInterface && key == QStringLiteral("gtk-theme")) {
    settings_.GnomeTheme = value.toString();
  }
}

}  // namespace drahtolin::qt
