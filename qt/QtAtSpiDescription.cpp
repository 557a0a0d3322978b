#include "qt/QtAtSpiDescription.h"

#include <QString>
#include <QWidget>

#ifdef DRAHTOLIN_QT_DBUS
#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#endif

namespace drahtolin {

void ReportDescriptionOnAtSpi([[maybe_unused]] QWidget& widget,
                              [[maybe_unused]] const QString& description) {
#ifdef DRAHTOLIN_QT_DBUS
  // The connection Qt's AT-SPI bridge opened, under the name it gives it; its objects' paths
  // are named after their accessible ids.
  const QDBusConnection bus(QStringLiteral("a11y"));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
  if (!bus.isConnected() || accessible == nullptr) {
    return;
  }
  const QString objects = QStringLiteral("/org/a11y/atspi/accessible/");
  QDBusMessage report = QDBusMessage::createSignal(
      objects + QString::number(QAccessible::uniqueId(accessible)),
      QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
  // The application the object belongs to, as every event of the bridge names it.
  QDBusArgument application;
  application.beginStructure();
  application << bus.baseService() << QDBusObjectPath(objects + QStringLiteral("root"));
  application.endStructure();
  report << QStringLiteral("accessible-description") << 0 << 0
         << QVariant::fromValue(QDBusVariant(description)) << QVariant::fromValue(application);
  bus.send(report);
#endif
}

}  // namespace drahtolin
