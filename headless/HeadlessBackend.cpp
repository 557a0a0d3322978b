/*
 * Drives forms without a window system: input methods play the user's part by calling the
 * controls' handlers and then their headless peers, while dialogs, message boxes and announcements
 * are recorded in lists. Handler calls for keys, buttons and painting go through RunGuarded with
 * the owning form's application. Save dialogs take their answers from a queue that has to be
 * filled beforehand. A form's peer must exist before its edits and buttons get theirs, because
 * those peers are built with a reference to it.
 */
#include "headless/HeadlessBackend.h"

#include <algorithm>

#include "controls/Application.h"

#include "headless/HeadlessButtonPeer.h"
#include "headless/HeadlessEditPeer.h"
#include "headless/HeadlessFormPeer.h"
#include "headless/HeadlessLabelPeer.h"
#include "headless/HeadlessPaintBoxPeer.h"

namespace drahtolin::headless {
namespace {

THeadlessFormPeer& FormPeerOf(const TForm& form) {
  // The unchecked cast holds only for forms whose peer came from CreateFormPeer below; a form of
  // another backend must not be passed in.
  return static_cast<THeadlessFormPeer&>(form.Peer());
}

THeadlessEditPeer& EditPeerOf(const TEdit& edit) {
  return static_cast<THeadlessEditPeer&>(edit.Peer());
}

}  // namespace

TKey KeyOfCharacter(TKeyChar character) {
  if ((character >= U'0' && character <= U'9') || (character >= U'A' && character <= U'Z')) {
    return static_cast<TKey>(character);
  }
  if (character >= U'a' && character <= U'z') {
    // Letters share one key for both cases, named by the capital: 'q' (0x71) becomes 0x51. Type
    // supplies the Shift state separately.
    return static_cast<TKey>(character - U'a' + U'A');
  }
  struct TKeyOf {
    TKeyChar Character;
    TKey Key;
  };
  // Punctuation cannot be cast like digits and letters: in the Windows key numbering the code of
  // '.', 0x2E, is the Delete key.
  constexpr TKeyOf Keys[] = {{U'.', vk::OemPeriod}, {U',', vk::OemComma}, {U'-', vk::OemMinus},
                             {U' ', vk::Space},     {U'\b', vk::Back},    {U'\r', vk::Return},
                             {U'\x1b', vk::Escape}};
  for (const TKeyOf& key : Keys) {
    if (key.Character == character) {
      return key.Key;
    }
  }
  // Zero means no known key, as for U'ä'; Type still delivers the character itself.
  return 0;
}

void THeadlessBackend::Keystroke(TEdit& edit, TKey key, TShiftState shift,
                                 std::u32string_view characters) {
  RunGuarded(edit.Owner().Application(), [&] {
    const TKey remaining = edit.KeyDown(key, shift);
    // A key that comes with characters acts through them alone, so a typed backspace is not
    // carried out twice. PerformKey is for keys without text, and only if KeyDown did not consume
    // them by returning 0.
    if (characters.empty() && remaining != 0) {
      EditPeerOf(edit).PerformKey(remaining);
    }
    for (const TKeyChar typed : characters) {
      TKeyChar character = typed;
      if (edit.KeyPress(character)) {
        // Receive gets the character as it stands after KeyPress, and nothing when KeyPress
        // returns false.
        EditPeerOf(edit).Receive(character, Clipboard);
      }
    }
  });
}

void THeadlessBackend::Type(TEdit& edit, std::u32string_view characters) {
  for (const TKeyChar character : characters) {
    const bool upper = character >= U'A' && character <= U'Z';
    Keystroke(edit, KeyOfCharacter(character), upper ? TShiftFlag::Shift : TShiftState(),
              std::u32string_view(&character, 1));
  }
}

// Skips KeyDown, unlike Keystroke, so only the character handler sees this input.
void THeadlessBackend::SendCharacter(TEdit& edit, TKeyChar character) {
  RunGuarded(edit.Owner().Application(), [&] {
    if (edit.KeyPress(character)) {
      EditPeerOf(edit).Receive(character, Clipboard);
    }
  });
}

void THeadlessBackend::Paste(TEdit& edit, const std::string& text) {
  // The text comes from the argument, not from Clipboard, and neither KeyDown nor KeyPress is
  // called here.
  RunGuarded(edit.Owner().Application(), [&] { EditPeerOf(edit).Paste(text); });
}

void THeadlessBackend::Press(TButton& button) {
  RunGuarded(button.Owner().Application(), [&] { button.Click(); });
}

void THeadlessBackend::PressTab(TForm& form) {
  const std::vector<TControl*>& order = form.TabOrder();
  if (order.empty()) {
    return;
  }
  THeadlessFormPeer& peer = FormPeerOf(form);
  const auto current = std::find(order.begin(), order.end(), peer.FocusedControl);
  // Focus wraps from the last control to the first, and also starts at the first when the focused
  // control is not in the order. The end test comes first because current + 1 is invalid at the
  // end.
  const auto next =
      (current == order.end() || current + 1 == order.end()) ? order.begin() : current + 1;
  peer.FocusedControl = *next;
  // As the designed toolkit's fields do when the focus enters them by the keyboard.
  if (auto* edit = dynamic_cast<TEdit*>(*next)) {
    edit->SelectAll();
  }
}

void THeadlessBackend::Click(TEdit& edit) {
  EditPeerOf(edit).ClickAfterText();
}

TRecordingCanvas THeadlessBackend::Paint(TPaintBox& box) {
  // A fresh canvas per call keeps the drawing of earlier paints out of the result.
  TRecordingCanvas canvas;
  RunGuarded(box.Owner().Application(), [&] { box.Paint(canvas); });
  return canvas;
}

TControl* THeadlessBackend::FocusedControl(const TForm& form) const {
  return FormPeerOf(form).FocusedControl;
}

std::unique_ptr<TFormPeer> THeadlessBackend::CreateFormPeer(TForm&) {
  return std::make_unique<THeadlessFormPeer>();
}

std::unique_ptr<TEditPeer> THeadlessBackend::CreateEditPeer(TEdit& edit, const TBounds&,
                                                            const std::string& text) {
  return std::make_unique<THeadlessEditPeer>(edit, FormPeerOf(edit.Owner()), text);
}

std::unique_ptr<TButtonPeer> THeadlessBackend::CreateButtonPeer(TButton& button, const TBounds&,
                                                                const std::string&) {
  return std::make_unique<THeadlessButtonPeer>(button, FormPeerOf(button.Owner()));
}

std::unique_ptr<TLabelPeer> THeadlessBackend::CreateLabelPeer(TLabel& label, TPoint,
                                                              const std::string& caption) {
  return std::make_unique<THeadlessLabelPeer>(caption, label.Owner().Font());
}

std::unique_ptr<TPaintBoxPeer> THeadlessBackend::CreatePaintBoxPeer(TPaintBox&, const TBounds&) {
  return std::make_unique<THeadlessPaintBoxPeer>();
}

bool THeadlessBackend::ExecuteSaveDialog(TForm&, const TSaveDialogSettings& settings,
                                         std::string& fileName) {
  // Recorded before any answer is looked up, so cancelled dialogs are listed too, with the file
  // name as it was proposed.
  SaveDialogs.push_back(TShownSaveDialog{settings, fileName});
  if (SaveDialogAnswers.empty()) {
    return false;
  }
  // Copied before pop_front destroys the queued element. An empty optional is a cancel that uses
  // up its place: after the answers nullopt and "b", the first call returns false and the second
  // true with "b". An empty queue also cancels, and fileName changes only on true.
  const std::optional<std::string> answer = SaveDialogAnswers.front();
  SaveDialogAnswers.pop_front();
  if (!answer) {
    return false;
  }
  fileName = *answer;
  return true;
}

void THeadlessBackend::ShowMessageBox(const std::string& caption, const std::string& text) {
  Boxes.push_back(TShownBox{TShownBox::TKind::Message, caption, text});
}

void THeadlessBackend::ShowErrorBox(const std::string& caption, const std::string& text) noexcept {
  // Recording allocates, and an exception leaving a noexcept function would end the program.
  try {
    Boxes.push_back(TShownBox{TShownBox::TKind::Error, caption, text});
  } catch (...) {
    // Out of memory while recording: the box is not recorded, as a real one might not show.
  }
}

THeadlessBackend::TAccessibleText THeadlessBackend::AccessibleTextOf(
    const TControl& control) const {
  // Looked up with find so that asking adds no entry; a control never given texts yields empty
  // ones.
  const auto found = AccessibleTexts.find(&control);
  return found == AccessibleTexts.end() ? TAccessibleText{} : found->second;
}

void THeadlessBackend::SetAccessibleText(TControl& control, const std::string& name,
                                         const std::string& description) {
  // A later call replaces both texts, even when only one of them is new.
  AccessibleTexts[&control] = TAccessibleText{name, description};
}

void THeadlessBackend::Announce(TControl& control, const std::string& text) {
  // Repeated texts are kept in order of arrival. The entry holds the control's address, so the
  // control must outlive any use of it through the list.
  Announcements.push_back(TAnnouncement{&control, text});
}

}  // namespace drahtolin::headless
