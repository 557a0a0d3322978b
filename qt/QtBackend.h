#pragma once

#include <memory>

#include "controls/Backend.h"

class QApplication;
class QTranslator;

namespace drahtolin::qt {

class TQtDesktopContrast;

// The control layer on Qt 6 Widgets. Made right after the QApplication, whose constructor
// sets every locale category of the C library from the environment: it sets LC_NUMERIC back
// to "C" at once, so that no C library call formats a number with a regional separator
// (the input conversion reads the separator itself), installs Qt's German translations and
// registers the fonts. Every event entry of a peer runs inside RunGuarded.
//
// Implemented:
//  [X] forms at fixed pixel positions, bounds with the frame included (fitted once the
//      window manager tells the frame), Tab along the form's tab order
//  [X] edit fields: the key-down before the characters, as Windows delivers them, also for
//      characters an input method or a dead key composes; every change of the text reported
//  [X] buttons that are never the default one: Enter and Space press the focused button
//  [X] labels sized to their caption; at a scaling screen each word placed where the
//      designed bitmap font puts it
//  [X] paint boxes on a QPainter canvas; an error box asked for while painting waits until
//      the painting is over; in the palette's colours where the desktop asks for high
//      contrast (the desktop portal's settings, GTK_THEME), followed while running
//  [X] the message box and the error box, centred, wrapped at half the screen's width
//  [X] the save dialog (Qt's own, alike on every desktop): filter, default extension,
//      sizing, the places bar, the overwrite prompt
//  [X] German texts of Qt's own dialogs, the program's icon
// Left out:
//  [ ] the save dialog's read-only box: Qt's dialog has none, so HideReadOnly changes nothing
//  [ ] notice of changed regional settings: nothing on Linux announces one
class TQtBackend : public TBackend {
 public:
  explicit TQtBackend(QApplication& application);
  TQtBackend(const TQtBackend&) = delete;
  TQtBackend& operator=(const TQtBackend&) = delete;
  ~TQtBackend() override;

  std::unique_ptr<TFormPeer> CreateFormPeer(TForm& form) override;
  bool HasModalForms() const override { return true; }
  std::unique_ptr<TEditPeer> CreateEditPeer(TEdit& edit, const TBounds& bounds,
                                            const std::string& text) override;
  std::unique_ptr<TButtonPeer> CreateButtonPeer(TButton& button, const TBounds& bounds,
                                                const std::string& caption) override;
  std::unique_ptr<TLabelPeer> CreateLabelPeer(TLabel& label, TPoint position,
                                              const std::string& caption) override;
  std::unique_ptr<TPaintBoxPeer> CreatePaintBoxPeer(TPaintBox& box, const TBounds& bounds) override;

  bool ExecuteSaveDialog(TForm& owner, const TSaveDialogSettings& settings,
                         std::string& fileName) override;
  void ShowMessageBox(const std::string& caption, const std::string& text) override;
  void ShowErrorBox(const std::string& caption, const std::string& text) noexcept override;
  void SetAccessibleText(TControl& control, const std::string& name,
                         const std::string& description) override;
  void Announce(TControl& control, const std::string& text) override;

  // Runs QApplication's event loop, which ends when the last window, the main form, closes.
  int RunEventLoop(TForm& mainForm) override;

 private:
  QTranslator* translator_ = nullptr;
  std::unique_ptr<TQtDesktopContrast> contrast_;
};

}  // namespace drahtolin::qt
