// The form's own layout scale, for screens too small for it at their scale factor.
#include "qt/QtLayoutScale.h"

#include <QScreen>
#include <cmath>

#include "controls/ScreenPlacement.h"

namespace drahtolin::qt {
namespace {

int Scaled(int designPixels, double scale) {
  return static_cast<int>(std::lround(designPixels * scale));
}

}  // namespace

double FittingLayoutScale(QSize designOuterSize, const QScreen* screen) {
  if (screen == nullptr) {
    return 1.0;
  }
  const double ratio = screen->devicePixelRatio();
  const QRect area = screen->availableGeometry();
  // In device pixels, where the density is that of the screen's scale factor.
  const int density = static_cast<int>(std::lround(96.0 * ratio));
  const int fitting = FittingDensity(
      TSize{designOuterSize.width(), designOuterSize.height()},
      TSize{static_cast<int>(area.width() * ratio), static_cast<int>(area.height() * ratio)},
      density);
  return fitting >= density ? 1.0 : fitting / (96.0 * ratio);
}

QRect ScaledGeometry(const TBounds& design, double scale) {
  return QRect(Scaled(design.Left, scale), Scaled(design.Top, scale), Scaled(design.Width, scale),
               Scaled(design.Height, scale));
}

QSize ScaledSize(QSize design, double scale) {
  return QSize(Scaled(design.width(), scale), Scaled(design.height(), scale));
}

QFont ScaledFont(QFont font, double scale) {
  if (scale != 1.0 && font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, Scaled(font.pixelSize(), scale)));
  }
  return font;
}

}  // namespace drahtolin::qt
