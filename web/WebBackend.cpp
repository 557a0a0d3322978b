#include "web/WebBackend.h"

#include "web/WebButtonPeer.h"
#include "web/WebDom.h"
#include "web/WebEditPeer.h"
#include "web/WebFormPeer.h"
#include "web/WebLabelPeer.h"
#include "web/WebPaintBoxPeer.h"

namespace drahtolin::web {
namespace {

template <typename TControlClass>
TControlClass* Find(const std::map<int, TControlClass*>& controls, int id) {
  const auto found = controls.find(id);
  return found != controls.end() ? found->second : nullptr;
}

}  // namespace

std::unique_ptr<TFormPeer> TWebBackend::CreateFormPeer(TForm&) {
  return std::make_unique<TWebFormPeer>();
}

std::unique_ptr<TEditPeer> TWebBackend::CreateEditPeer(TEdit& edit, const TBounds& bounds,
                                                       const std::string& text) {
  const int id = NextId();
  edits_[id] = &edit;
  return std::make_unique<TWebEditPeer>(edit, id, bounds, text);
}

std::unique_ptr<TButtonPeer> TWebBackend::CreateButtonPeer(TButton& button, const TBounds& bounds,
                                                           const std::string& caption) {
  const int id = NextId();
  buttons_[id] = &button;
  return std::make_unique<TWebButtonPeer>(button, id, bounds, caption);
}

std::unique_ptr<TLabelPeer> TWebBackend::CreateLabelPeer(TLabel& label, TPoint position,
                                                         const std::string& caption) {
  return std::make_unique<TWebLabelPeer>(label, NextId(), position, caption, label.Owner().Font());
}

std::unique_ptr<TPaintBoxPeer> TWebBackend::CreatePaintBoxPeer(TPaintBox& box,
                                                               const TBounds& bounds) {
  const int id = NextId();
  boxes_[id] = &box;
  return std::make_unique<TWebPaintBoxPeer>(box, id, bounds);
}

bool TWebBackend::ExecuteSaveDialog(TForm&, const TSaveDialogSettings& settings,
                                    std::string& fileName) {
  return DomSaveDialog(settings.FilterLabel, settings.FilterPattern, settings.DefaultExt, fileName);
}

void TWebBackend::ShowMessageBox(const std::string& caption, const std::string& text) {
  DomShowBox(caption, text, false);
}

void TWebBackend::ShowErrorBox(const std::string& caption, const std::string& text) noexcept {
  try {
    DomShowBox(caption, text, true);
  } catch (...) {
    // Out of memory for the texts: the box cannot be shown.
  }
}

TEdit* TWebBackend::Edit(int id) const {
  return Find(edits_, id);
}

TButton* TWebBackend::Button(int id) const {
  return Find(buttons_, id);
}

TPaintBox* TWebBackend::PaintBox(int id) const {
  return Find(boxes_, id);
}

}  // namespace drahtolin::web
