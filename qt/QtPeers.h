#pragma once

#include "controls/Application.h"
#include "controls/Controls.h"

class QWidget;

namespace drahtolin::qt {

// The Qt widget of a control or form made by the Qt backend (each peer is its widget);
// nullptr for one of another backend.
QWidget* QtWidgetOf(const TControl& control);
QWidget* QtWidgetOf(const TForm& form);

}  // namespace drahtolin::qt
