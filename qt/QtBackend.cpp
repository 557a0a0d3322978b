/*
 * Sets up the Qt state that the whole process shares, then answers the control layer's requests by
 * making peers and opening dialogs. The constructor fixes the number format, loads translations,
 * fonts and icon, and starts listening for the desktop's contrast setting. A control's peer is
 * made as a child of its form's widget, so the form's peer has to exist before its controls get
 * theirs. RunEventLoop then hands control to Qt, whose events drive the peers.
 */
#include "qt/QtBackend.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "qt/QtAccessibility.h"
#include "qt/QtButtonPeer.h"
#include "qt/QtDesktopContrast.h"
#include "qt/QtEditPeer.h"
#include "qt/QtFonts.h"
#include "qt/QtFormPeer.h"
#include "qt/QtLabelPeer.h"
#include "qt/QtMessageBoxes.h"
#include "qt/QtPaintBoxPeer.h"
#include "qt/QtPeers.h"
#include "qt/QtSaveDialog.h"

namespace drahtolin::qt {
namespace {

// The whole interface is German, so Qt's own texts (the save dialog's buttons and labels)
// are German too, whatever language the user's settings name.
QTranslator* InstallQtTranslations(QApplication& application) {
  // The application becomes the parent, but TQtBackend deletes the translator itself. A null
  // result means that no translation could be loaded and Qt's texts stay in their built-in
  // English.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QApplication::installTranslator(translator);
  return translator;
}

// The headspan pictogram from the program's resources, every size the desktop may ask for.
QIcon ProgramIcon() {
  QIcon icon;
  // Both %1 marks take the same number: 16 gives :/icons/hicolor/16x16/apps/drahtolin.png.
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/drahtolin.png").arg(size),
                 QSize(size, size));
  }
  return icon;
}

QWidget* FormWidget(const TControl& control) {
  return QtWidgetOf(control.Owner());
}

}  // namespace

TQtBackend::TQtBackend(QApplication& application)
    : contrast_(std::make_unique<TQtDesktopContrast>()) {
  std::setlocale(LC_NUMERIC, "C");
  translator_ = InstallQtTranslations(application);
  RegisterBitmapSansSerif();
  QApplication::setWindowIcon(ProgramIcon());
  // Ties the window to drahtolin.desktop, whose icon a Wayland shell then shows.
  QGuiApplication::setDesktopFileName(QStringLiteral("drahtolin"));
}

// translator_ is null when loading failed. Otherwise the application is its parent too, so the
// backend must be destroyed while the application still lives, or the translator would be gone
// before this deletes it.
TQtBackend::~TQtBackend() {
  if (translator_ != nullptr) {
    QApplication::removeTranslator(translator_);
    delete translator_;
  }
}

std::unique_ptr<TFormPeer> TQtBackend::CreateFormPeer(TForm& form) {
  return std::make_unique<TQtFormPeer>(form);
}

std::unique_ptr<TEditPeer> TQtBackend::CreateEditPeer(TEdit& edit, const TBounds& bounds,
                                                      const std::string& text) {
  return std::make_unique<TQtEditPeer>(edit, FormWidget(edit), bounds, text);
}

std::unique_ptr<TButtonPeer> TQtBackend::CreateButtonPeer(TButton& button, const TBounds& bounds,
                                                          const std::string& caption) {
  return std::make_unique<TQtButtonPeer>(button, FormWidget(button), bounds, caption);
}

std::unique_ptr<TLabelPeer> TQtBackend::CreateLabelPeer(TLabel& label, TPoint position,
                                                        const std::string& caption) {
  return std::make_unique<TQtLabelPeer>(label, FormWidget(label), position, caption,
                                        label.Owner().Font());
}

// Hands over the backend's one contrast_ by reference, so that paint boxes share a single portal
// subscription and one set of settings.
std::unique_ptr<TPaintBoxPeer> TQtBackend::CreatePaintBoxPeer(TPaintBox& box,
                                                              const TBounds& bounds) {
  return std::make_unique<TQtPaintBoxPeer>(box, FormWidget(box), bounds, *contrast_);
}

bool TQtBackend::ExecuteSaveDialog(TForm& owner, const TSaveDialogSettings& settings,
                                   std::string& fileName) {
  return ExecuteQtSaveDialog(QtWidgetOf(owner), settings, fileName);
}

void TQtBackend::ShowMessageBox(const std::string& caption, const std::string& text) {
  ShowQtMessageBox(caption, text);
}

void TQtBackend::ShowErrorBox(const std::string& caption, const std::string& text) noexcept {
  ShowQtErrorBox(caption, text);
}

void TQtBackend::SetAccessibleText(TControl& control, const std::string& name,
                                   const std::string& description) {
  // A control without a Qt widget is passed over silently.
  if (QWidget* widget = QtWidgetOf(control)) {
    SetQtAccessibleText(*widget, name, description);
  }
}

void TQtBackend::Announce(TControl& control, const std::string& text) {
  if (QWidget* widget = QtWidgetOf(control)) {
    AnnounceQt(*widget, text);
  }
}

int TQtBackend::RunEventLoop(TForm&) {
  return QApplication::exec();
}

}  // namespace drahtolin::qt
