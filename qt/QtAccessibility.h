#pragma once

#include <string>

class QWidget;

namespace drahtolin {

// A control's name and description for screen readers (AT-SPI on Linux), on its widget.
void SetQtAccessibleText(QWidget& widget, const std::string& name, const std::string& description);

// Has a screen reader say text, showing nothing. Qt 6.4 has no announcement event: the text
// goes ahead of the control's description on the widget, whose change is reported once,
// until the control's description is set again.
void AnnounceQt(QWidget& widget, const std::string& text, const std::string& description);

}  // namespace drahtolin
