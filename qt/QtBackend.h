#pragma once

#include "controls/Backend.h"

class QApplication;
class QTranslator;

namespace drahtolin {

// The control layer on Qt 6 Widgets. Made right after the QApplication, whose constructor
// sets every locale category of the C library from the environment: it sets LC_NUMERIC back
// to "C" at once, so that no C library call formats a number with a regional separator
// (the input conversion reads the separator itself), installs Qt's German translations and
// registers the fonts.
class TQtBackend : public TBackend {
 public:
  explicit TQtBackend(QApplication& application);
  TQtBackend(const TQtBackend&) = delete;
  TQtBackend& operator=(const TQtBackend&) = delete;
  ~TQtBackend() override;

  std::unique_ptr<TFormPeer> CreateFormPeer(TForm& form) override;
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
};

}  // namespace drahtolin
