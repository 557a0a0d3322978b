/*
 * Opens and closes a form around one flag, which is cleared before OnClose runs, so that the
 * handler can show the form again.
 */
#include "controls/ModalForm.h"

namespace drahtolin {

void TModalForm::ShowModal(TForm& owner) {
  if (showing_) {
    return;
  }
  showing_ = true;
  Peer().ShowModal(owner.Peer());
  if (!TabOrder().empty() && TabOrder().front()->CanFocus()) {
    TabOrder().front()->SetFocus();
  }
}

void TModalForm::Close(TModalResult result) {
  if (!showing_) {
    return;
  }
  showing_ = false;
  Peer().Hide();
  if (OnClose) {
    OnClose(result);
  }
}

}  // namespace drahtolin
