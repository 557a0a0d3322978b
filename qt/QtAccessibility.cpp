#include "qt/QtAccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "qt/QtAtSpiDescription.h"

namespace drahtolin {
namespace {

// The widget's own description while it carries news; unset otherwise.
constexpr char OwnDescription[] = "drahtolinOwnDescription";

void TakeBackNews(QWidget& widget) {
  const QVariant own = widget.property(OwnDescription);
  if (!own.isValid()) {
    return;
  }
  widget.setProperty(OwnDescription, QVariant());
  widget.setAccessibleDescription(own.toString());
}

// After the next move of the focus, and after the screen reader heard of that move, so that
// it does not read the own description out as news of the widget it is leaving.
void TakeBackNewsWhenTheFocusMoves(QWidget& widget) {
  auto once = std::make_shared<QMetaObject::Connection>();
  *once = QObject::connect(qApp, &QApplication::focusChanged, &widget, [&widget, once] {
    QObject::disconnect(*once);
    QTimer::singleShot(0, &widget, [&widget] { TakeBackNews(widget); });
  });
}

}  // namespace

void SetQtAccessibleText(QWidget& widget, const std::string& name, const std::string& description) {
  widget.setProperty(OwnDescription, QVariant());
  widget.setAccessibleName(QString::fromStdString(name));
  widget.setAccessibleDescription(QString::fromStdString(description));
}

void AnnounceQt(QWidget& from, const std::string& text) {
  QWidget* focus = QApplication::focusWidget();
  QWidget& target = focus != nullptr && focus->window() == from.window() ? *focus : from;
  if (!target.property(OwnDescription).isValid()) {
    target.setProperty(OwnDescription, target.accessibleDescription());
    TakeBackNewsWhenTheFocusMoves(target);
  }
  const QString news = QString::fromStdString(text);
  if (target.accessibleDescription() != news) {
    // Reports the change itself.
    target.setAccessibleDescription(news);
  } else {
    // The same file written once more: the same news, reported again.
    QAccessibleEvent changed(&target, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
  }
  ReportDescriptionOnAtSpi(target, news);
}

}  // namespace drahtolin
