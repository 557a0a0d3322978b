#pragma once

#include <QFont>
#include <QString>

class QApplication;

namespace drahtolin {

// Sets the application title "Drahtolin", installs Qt's own translations for the user's
// language when they are present (the save dialog's texts) and registers the window font.
void InitializeApplication(QApplication& application);
// The application title: the caption of the message box and of the default error box. It is
// kept apart from Qt's display name, which Qt would append to every window caption.
QString ApplicationTitle();

// The window's font, standing in for "MS Sans Serif" 8 pt (character height 11 px).
QFont WindowFont();
// The font of the "Dateiname" label, standing in for "MS Sans Serif" 12 pt (16 px).
QFont LargeCaptionFont();

}  // namespace drahtolin
