#pragma once

#include <map>

#include "controls/Backend.h"
#include "controls/Controls.h"

namespace drahtolin::web {

// The control layer in a web page: every control an element of the page (ui.js), the boxes
// and the save dialog modal <dialog> elements that C++ waits for (Asyncify). The page calls
// back through the exported functions of WebEvents.cpp, one event after the other.
class TWebBackend final : public TBackend {
 public:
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
  // The page goes on running when main returns; the form lives on.
  int RunEventLoop(TForm& mainForm) override;

  // The controls by the numbers the page knows them by; null for a number of no such control.
  TEdit* Edit(int id) const;
  TButton* Button(int id) const;
  TPaintBox* PaintBox(int id) const;

 private:
  int NextId() { return ++lastId_; }

  int lastId_ = 0;
  std::map<int, TEdit*> edits_;
  std::map<int, TButton*> buttons_;
  std::map<int, TPaintBox*> boxes_;
};

}  // namespace drahtolin::web
