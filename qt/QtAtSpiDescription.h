#pragma once

class QString;
class QWidget;

namespace drahtolin {

// Reports the widget's new description on the AT-SPI bus with the text itself as the event's
// data, as screen readers expect it: Qt 6.4 sends its own report with a reference to the
// object instead, which Orca cannot speak. Does nothing where no AT-SPI bus is connected, or
// where Qt was built without D-Bus.
void ReportDescriptionOnAtSpi(QWidget& widget, const QString& description);

}  // namespace drahtolin
