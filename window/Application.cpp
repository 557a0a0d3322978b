#include "window/Application.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

namespace drahtolin {
namespace {

// Wine's free bitmap look-alike of "MS Sans Serif": its 13 px strike has the original's
// advance widths, so the captions that place words with runs of spaces line up with the
// fields exactly. Qt offers only that one strike, and a bitmap cannot be scaled.
constexpr const char* BitmapSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

QString& BitmapSansSerifFamily() {
  static QString family;
  return family;
}

void RegisterBitmapSansSerif() {
  const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(BitmapSansSerifFile));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  BitmapSansSerifFamily() = families.isEmpty() ? QString() : families.first();
}

bool OnHighDensityScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr && screen->devicePixelRatio() > 1.0;
}

// The whole interface is German, so Qt's own texts (the save dialog's buttons and labels)
// are German too, whatever language the user's settings name.
void InstallQtTranslations(QApplication& application) {
  auto* translator = new QTranslator(&application);
  if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
}

}  // namespace

void InitializeApplication(QApplication& application) {
  QApplication::setApplicationName(QStringLiteral("Drahtolin"));
  InstallQtTranslations(application);
  RegisterBitmapSansSerif();
}

QString ApplicationTitle() {
  return QApplication::applicationName();
}

QFont WindowFont() {
  if (!BitmapSansSerifFamily().isEmpty() && !OnHighDensityScreen()) {
    QFont font(BitmapSansSerifFamily());
    font.setPixelSize(13);
    return font;
  }
  // A scalable sans narrowed to the bitmap's widths keeps the words near their fields.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  font.setStretch(86);
  return font;
}

QFont LargeCaptionFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(16);
  return font;
}

}  // namespace drahtolin
