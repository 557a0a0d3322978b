// A stand-in for the XDG desktop portal's settings, for the contrast test on a private
// session bus: answers ReadAll with the settings given as arguments (group key u:1, b:true or
// s:text), and on a call of its own Set stores a setting and signals the change as the portal
// does. Not a test by itself.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QVariantMap>
#include <cstdio>

namespace {

using TGroups = QMap<QString, QVariantMap>;

const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

QVariant Typed(const QString& text) {
  const QString value = text.mid(2);
  if (text.startsWith(QStringLiteral("u:"))) {
    return QVariant::fromValue(value.toUInt());
  }
  if (text.startsWith(QStringLiteral("b:"))) {
    return QVariant::fromValue(value == QStringLiteral("true"));
  }
  return QVariant::fromValue(value);
}

class TSettingsStandIn final : public QDBusVirtualObject {
 public:
  TGroups Groups;

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != SettingsInterface) {
      return false;
    }
    if (message.member() == QStringLiteral("ReadAll")) {
      connection.send(message.createReply(QVariant::fromValue(Groups)));
      return true;
    }
    if (message.member() == QStringLiteral("Set") && message.arguments().size() == 3) {
      const QString group = message.arguments()[0].toString();
      const QString key = message.arguments()[1].toString();
      const QVariant value = Typed(message.arguments()[2].toString());
      Groups[group][key] = value;
      QDBusMessage changed = QDBusMessage::createSignal(PortalPath, SettingsInterface,
                                                        QStringLiteral("SettingChanged"));
      changed << group << key << QVariant::fromValue(QDBusVariant(value));
      connection.send(changed);
      connection.send(message.createReply());
      return true;
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  qDBusRegisterMetaType<TGroups>();
  TSettingsStandIn settings;
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  for (qsizetype k = 0; k + 2 < arguments.size(); k += 3) {
    settings.Groups[arguments[k]][arguments[k + 1]] = Typed(arguments[k + 2]);
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerVirtualObject(PortalPath, &settings) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
    std::fputs("portal_standin: cannot take the portal's name\n", stderr);
    return 1;
  }
  return QCoreApplication::exec();
}
