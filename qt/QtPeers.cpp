/*
 * Cross-casts the peer of a control or form to its widget at run time.
 */
#include "qt/QtPeers.h"

#include <QWidget>

namespace drahtolin::qt {

QWidget* QtWidgetOf(const TControl& control) {
  return dynamic_cast<QWidget*>(&control.Peer());
}

QWidget* QtWidgetOf(const TForm& form) {
  return dynamic_cast<QWidget*>(&form.Peer());
}

}  // namespace drahtolin::qt
