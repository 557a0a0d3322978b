#include "qt/QtAccessibility.h"

#include <QAccessible>
#include <QWidget>

namespace drahtolin {

void SetQtAccessibleText(QWidget& widget, const std::string& name, const std::string& description) {
  widget.setAccessibleName(QString::fromStdString(name));
  widget.setAccessibleDescription(QString::fromStdString(description));
}

void AnnounceQt(QWidget& widget, const std::string& text, const std::string& description) {
  const QString announced = description.empty() ? QString::fromStdString(text)
                                                : QString::fromStdString(text + ". " + description);
  if (widget.accessibleDescription() != announced) {
    // Reports the change itself.
    widget.setAccessibleDescription(announced);
    return;
  }
  // The same file written once more: the same description, reported again.
  QAccessibleEvent changed(&widget, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace drahtolin
