/*
 * Numbers new controls from one counter, hands each number to the control's page-side peer, and
 * enters edit fields, buttons and paint boxes in maps so that a number coming from the page leads
 * back to its control. Calls about a control go the other way, from object to number, and on
 * through the Dom functions. Boxes and save dialogs try the Answer hooks first and otherwise wait
 * for a dialog of the page. The maps hold plain pointers and own nothing.
 */
#include "web/WebBackend.h"

#include "web/WebButtonPeer.h"
#include "web/WebDom.h"
#include "web/WebEditPeer.h"
#include "web/WebFormPeer.h"
#include "web/WebLabelPeer.h"
#include "web/WebPaintBoxPeer.h"

namespace drahtolin::web {
namespace {

// Uses find rather than operator[], which would enter a null pointer for an unknown number and
// does not work on a const map.
template <typename TControlClass>
TControlClass* Find(const std::map<int, TControlClass*>& controls, int id) {
  const auto found = controls.find(id);
  return found != controls.end() ? found->second : nullptr;
}

// Searches by address, so the time grows with the number of controls. 0 can mean "not found"
// because NextId increments before it returns, which makes 1 the first number given out.
template <typename TControlClass>
int IdIn(const std::map<int, TControlClass*>& controls, const TControl& control) {
  for (const auto& [id, known] : controls) {
    if (known == &control) {
      return id;
    }
  }
  return 0;
}

}  // namespace

std::unique_ptr<TFormPeer> TWebBackend::CreateFormPeer(TForm&) {
  return std::make_unique<TWebFormPeer>();
}

std::unique_ptr<TEditPeer> TWebBackend::CreateEditPeer(TEdit& edit, const TBounds& bounds,
                                                       const std::string& text) {
  const int id = NextId();
  // Entered before the peer is built, so Edit(id) already finds the field while the peer's
  // constructor runs.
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
  // A label uses up a number but is entered in no map, so IdOf answers 0 for it.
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
  // The hook gets the same fileName, which carries the suggestion in and the chosen name out.
  if (AnswerSaveDialog) {
    return AnswerSaveDialog(fileName);
  }
  return DomSaveDialog(settings.FilterLabel, settings.FilterPattern, settings.DefaultExt, fileName,
                       settings.MoreFilters);
}

void TWebBackend::ShowMessageBox(const std::string& caption, const std::string& text) {
  if (AnswerBox) {
    AnswerBox(false, caption, text);
    return;
  }
  DomShowBox(caption, text, false);
}

void TWebBackend::ShowErrorBox(const std::string& caption, const std::string& text) noexcept {
  // The function is noexcept, so an exception leaving it would end the program; the hook's
  // exceptions are caught here too.
  try {
    if (AnswerBox) {
      AnswerBox(true, caption, text);
      return;
    }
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

int TWebBackend::IdOf(const TControl& control) const {
  // All three searches run before the loop starts. No number is in two maps, so at most one result
  // is nonzero: a button with number 2 gives {0, 2, 0} and the answer 2.
  for (const int id : {IdIn(edits_, control), IdIn(buttons_, control), IdIn(boxes_, control)}) {
    if (id != 0) {
      return id;
    }
  }
  return 0;
}

void TWebBackend::SetAccessibleText(TControl& control, const std::string& name,
                                    const std::string& description) {
  // Labels have no number here, so for them the call does nothing.
  if (const int id = IdOf(control)) {
    DomSetAccessibleText(id, name, description);
  }
}

// The page has one place for news, whichever control it comes from.
void TWebBackend::Announce(TControl&, const std::string& text) {
  DomAnnounce(text);
}

}  // namespace drahtolin::web
