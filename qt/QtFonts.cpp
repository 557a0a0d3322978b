#include "qt/QtFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cmath>

namespace drahtolin::qt {
namespace {

// Wine's free bitmap look-alike of "MS Sans Serif": its 13 px strike has the original's
// advance widths, so the captions that place words with runs of spaces line up with the
// fields exactly. Qt offers only that one strike, and a bitmap cannot be scaled.
constexpr const char* BitmapSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr int BitmapSansSerifPoints = 8;
constexpr int BitmapSansSerifPixels = 13;

QString& BitmapSansSerifFamily() {
  static QString family;
  return family;
}

bool OnScalingScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr && screen->devicePixelRatio() > 1.0;
}

bool IsMsSansSerif(const TFont& font) {
  return font.Name == "MS Sans Serif";
}

std::optional<QFont> BitmapSansSerif(const TFont& font) {
  if (!IsMsSansSerif(font) || font.Size != BitmapSansSerifPoints ||
      BitmapSansSerifFamily().isEmpty()) {
    return std::nullopt;
  }
  QFont bitmap(BitmapSansSerifFamily());
  bitmap.setPixelSize(BitmapSansSerifPixels);
  return bitmap;
}

// Points to pixels at 96 dpi, as the form was designed.
int PixelsOfPoints(int points) {
  return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

}  // namespace

void RegisterBitmapSansSerif() {
  if (!BitmapSansSerifFamily().isEmpty()) {
    return;
  }
  const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(BitmapSansSerifFile));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  BitmapSansSerifFamily() = families.isEmpty() ? QString() : families.first();
}

QFont QtFont(const TFont& font) {
  if (const auto bitmap = BitmapSansSerif(font); bitmap && !OnScalingScreen()) {
    return *bitmap;
  }
  if (!IsMsSansSerif(font)) {
    QFont named(QString::fromStdString(font.Name));
    named.setPixelSize(PixelsOfPoints(font.Size));
    return named;
  }
  QFont scalable(QStringLiteral("DejaVu Sans"));
  scalable.setStyleHint(QFont::SansSerif);
  scalable.setPixelSize(PixelsOfPoints(font.Size));
  if (font.Size == BitmapSansSerifPoints) {
    // Narrowed to about the bitmap's widths, so that fields and buttons hold what they would.
    scalable.setStretch(86);
  }
  return scalable;
}

bool ShowsDesignFont(const TFont& font) {
  return !OnScalingScreen() && BitmapSansSerif(font).has_value();
}

}  // namespace drahtolin::qt
