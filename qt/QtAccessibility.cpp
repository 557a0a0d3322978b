#include "qt/QtAccessibility.h"

#include <QAccessible>
#include <QWidget>

namespace drahtolin {

void SetQtAccessibleText(QWidget& widget, const std::string& name, const std::string& description) {
  widget.setAccessibleName(QString::fromStdString(name));
  widget.setAccessibleDescription(QString::fromStdString(description));
}

void AnnounceQt(QWidget& widget, const std::string& text) {
  const QString kept = widget.accessibleDescription();
  const QString announced = QString::fromStdString(text);
  widget.setAccessibleDescription(kept.isEmpty() ? announced
                                                 : announced + QStringLiteral(". ") + kept);
  // Sent again even where the description was the same: the same file written once more.
  QAccessibleEvent changed(&widget, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace drahtolin
