#pragma once

#include <string>

class QWidget;

namespace drahtolin {

// A control's name and description for screen readers (AT-SPI on Linux), on its widget. A
// piece of news the widget carries (AnnounceQt) gives way to the new description.
void SetQtAccessibleText(QWidget& widget, const std::string& name, const std::string& description);

// Has a screen reader say text, showing nothing. Qt 6.4 has no announcement event, and a
// screen reader speaks a changed description only of the object with the focus (Orca does
// so): the text becomes, for a while, the description of the widget that has the focus in
// the window of `from` (else of `from` itself), and the change is reported. Once the focus
// has moved on, the widget's own description comes back.
void AnnounceQt(QWidget& from, const std::string& text);

}  // namespace drahtolin
