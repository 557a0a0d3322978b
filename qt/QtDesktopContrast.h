#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QPalette>
#include <QString>
#include <optional>

#include "paint/HighContrastCanvas.h"

namespace drahtolin::qt {

// What a Linux desktop says about contrast. Qt 6.4 has no call that asks; the XDG desktop
// portal's settings carry freedesktop's own "contrast" and, on GNOME, the accessibility
// switch and the theme's name; a session may also force a GTK theme through GTK_THEME.
struct TDesktopContrastSettings {
  // org.freedesktop.appearance contrast: 1 asks for higher contrast.
  bool PortalContrast = false;
  // org.gnome.desktop.a11y.interface high-contrast.
  bool GnomeHighContrast = false;
  // org.gnome.desktop.interface gtk-theme.
  QString GnomeTheme;
  // The GTK_THEME variable ("HighContrastInverse", "HighContrast:dark").
  QString ThemeVariable;
};

// Whether any of the settings asks for high contrast: a switch that is on, or a theme of the
// HighContrast family (GNOME's "HighContrast" and "HighContrastInverse").
bool AsksForHighContrast(const TDesktopContrastSettings& settings);

// The desktop's wish for high contrast, read from the portal at start and followed while the
// program runs: the portal's change signal, and the portal starting or going away. Replies
// come through the event loop, so that a slow or missing portal never holds up the window.
class TQtDesktopContrast final : public QObject {
  Q_OBJECT

 public:
  TQtDesktopContrast();

  const TDesktopContrastSettings& Settings() const { return settings_; }
  // The palette's ground and text where the desktop asks for high contrast, as Windows
  // gives its window and window-text colours.
  std::optional<THighContrast> Colours(const QPalette& palette) const;

 signals:
  void Changed();

 private slots:
  void ReadPortal();
  void ForgetPortal();
  // The portal's SettingChanged (group, key, value).
  void AdoptSetting(const QDBusMessage& change);

 private:
  void Adopt(const QString& group, const QString& key, const QVariant& value);

  TDesktopContrastSettings settings_;
};

}  // namespace drahtolin::qt
