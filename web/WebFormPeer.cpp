#include "web/WebFormPeer.h"

#include "controls/Controls.h"
#include "web/WebBackend.h"
#include "web/WebButtonPeer.h"
#include "web/WebDom.h"
#include "web/WebEditPeer.h"

namespace drahtolin::web {
namespace {

// The form's size includes its frame; the page draws Windows' classic one at 96 dpi, a
// sizeable border of 4 px and a title bar of 19, around the client area.
constexpr int FrameWidth = 4;
constexpr int TitleHeight = 19;

}  // namespace

TWebFormPeer::TWebFormPeer(TWebBackend& backend, TForm& form, int id) : backend_(backend), id_(id) {
  backend_.AddForm(id_, form);
  DomBuildForm(id_);
}

TWebFormPeer::~TWebFormPeer() {
  backend_.RemoveForm(id_);
  if (id_ != 0) {
    DomDestroyForm(id_);
  }
}

void TWebFormPeer::SetCaption(const std::string& caption) {
  DomSetFormCaption(id_, caption);
}

void TWebFormPeer::SetBounds(const TBounds& bounds) {
  DomSizeForm(id_, bounds.Width - 2 * FrameWidth, bounds.Height - 2 * FrameWidth - TitleHeight);
}

void TWebFormPeer::SetFont(const TFont& font) {
  DomSetFormFont(id_, font.Name, font.Size);
}

void TWebFormPeer::SetTabOrder(const std::vector<TControl*>& order) {
  std::vector<int> ids;
  for (const TControl* control : order) {
    if (const auto* edit = dynamic_cast<const TEdit*>(control)) {
      ids.push_back(static_cast<const TWebEditPeer&>(edit->Peer()).Id());
    } else if (const auto* button = dynamic_cast<const TButton*>(control)) {
      ids.push_back(static_cast<const TWebButtonPeer&>(button->Peer()).Id());
    }
  }
  DomSetTabOrder(id_, ids.data(), static_cast<int>(ids.size()));
}

void TWebFormPeer::Show() {
  DomShowForm();
}

void TWebFormPeer::ShowModal(TFormPeer& /*owner*/) {
  DomShowModalForm(id_);
}

void TWebFormPeer::Hide() {
  DomHideForm(id_);
}

}  // namespace drahtolin::web
