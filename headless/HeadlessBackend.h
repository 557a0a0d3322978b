#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Backend.h"
#include "controls/Controls.h"
#include "headless/RecordingCanvas.h"

namespace drahtolin::headless {

// The control layer in memory, for tests: the controls keep their state here, the boxes and
// the save dialog record what they were shown and answer from a script, and keystrokes are
// delivered as Windows delivers them. Every entry below that delivers an event runs inside
// RunGuarded, as a toolkit's event entry does.
//
// Implemented:
//  [X] edit fields with caret and selection, Backspace, Delete, the arrows, Home, End,
//      Ctrl+A and Ctrl+V; the key-down before the characters, as Windows delivers them
//  [X] focus and Tab along the form's tab order (Shift+Tab not)
//  [X] buttons pressed by a click or Space (Press)
//  [X] labels sized to their caption at a fixed advance per character
//  [X] paint boxes painted on demand on a canvas that records every call
//  [X] the message box, the error box and the save dialog, recorded and answered from a
//      script
//  [X] modal forms: the owner is disabled while one is open; Escape in a control of a form
//      goes to the form
// Left out:
//  [ ] an event loop (the backend interface's default: it returns at once)
//  [ ] real fonts and text widths, pixels, screens and scale factors
//  [ ] the save dialog's own behaviour (extension, overwrite prompt): it answers as told
//  [ ] input methods and dead keys
class THeadlessBackend final : public TBackend {
 public:
  struct TShownBox {
    enum class TKind { Message, Error } Kind;
    std::string Caption;
    std::string Text;
  };
  struct TShownSaveDialog {
    TSaveDialogSettings Settings;
    std::string OpenedWith;
  };

  // The save dialog's answers, one per Execute: a path confirms it, nullopt cancels. With no
  // answer left, the dialog is cancelled.
  std::deque<std::optional<std::string>> SaveDialogAnswers;
  std::vector<TShownBox> Boxes;
  std::vector<TShownSaveDialog> SaveDialogs;
  // What Ctrl+V pastes, and what Ctrl+C and Ctrl+X put there.
  std::string Clipboard;
  // What a screen reader was handed: each control's name and description, and every text
  // announced, with the control it came from.
  struct TAccessibleText {
    std::string Name;
    std::string Description;
  };
  struct TAnnouncement {
    const TControl* Control;
    std::string Text;
  };
  std::map<const TControl*, TAccessibleText> AccessibleTexts;
  std::vector<TAnnouncement> Announcements;
  // Empty texts for a control the platform heard nothing of.
  TAccessibleText AccessibleTextOf(const TControl& control) const;

  // One keystroke into the field: the key goes down, then each character the key produces
  // arrives through the character handler; the field carries out what passes.
  void Keystroke(TEdit& edit, TKey key, TShiftState shift, std::u32string_view characters);
  // Types each character with one keystroke, its key code as a German keyboard gives it.
  void Type(TEdit& edit, std::u32string_view characters);
  // A character that reaches the field without a key-down (sent by another program).
  void SendCharacter(TEdit& edit, TKeyChar character);
  // The context menu's paste: no filter sees it.
  void Paste(TEdit& edit, const std::string& text);
  // Tab moves the focus along the form's tab order and delivers no character; a field it
  // enters has its whole text selected.
  void PressTab(TForm& form);
  // A mouse click after the field's text: the focus, the caret at the end, nothing selected.
  void Click(TEdit& edit);
  // A mouse click, or Space on the focused button.
  void Press(TButton& button);
  // Escape on the control of the form that has the focus.
  void PressEscape(TForm& form);
  // Whether the form takes input: false while a modal form above it is open.
  bool Enabled(const TForm& form) const;
  // Paints the box now on a recording canvas.
  TRecordingCanvas Paint(TPaintBox& box);

  TControl* FocusedControl(const TForm& form) const;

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
};

// The key code a German keyboard gives the key that types the character (0 for none).
TKey KeyOfCharacter(TKeyChar character);

}  // namespace drahtolin::headless
