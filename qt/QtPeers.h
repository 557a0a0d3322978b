#pragma once

#include <functional>

#include "controls/Application.h"
#include "controls/Controls.h"

class QWidget;

namespace drahtolin {

// The Qt widget of a control or form made by the Qt backend (each peer is its widget);
// nullptr for one of another backend.
QWidget* QtWidgetOf(const TControl& control);
QWidget* QtWidgetOf(const TForm& form);

// Runs the body of a Qt event handler. An error that escapes it (one of the toolkit's own,
// such as a failed allocation, or of a control's handler) is shown in the default error box
// and goes no further: Qt's event dispatch must never see an exception.
template <typename TBody>
void RunGuarded(const TApplication& application, TBody&& body) noexcept {
  // A reference wrapper makes the std::function without allocating.
  application.RunHandler(std::ref(body));
}

}  // namespace drahtolin
