#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/Types.h"
#include "paint/Canvas.h"

namespace drahtolin {

class TButton;
class TControl;
class TEdit;
class TForm;
class TLabel;
class TPaintBox;

// What a toolkit does for one control. The control layer holds one peer per control and
// never learns which toolkit made it; each backend (Qt, Win32, headless) implements these
// in a folder of its own, one file per peer kind. A peer reports the toolkit's events back
// through the public dispatch methods of its control (TEdit::KeyDown, TButton::Click, ...),
// each inside RunGuarded (controls/Application.h). Where a method has a body here, that is
// what a backend with nothing to do there gets; a backend overrides only what differs.
class TControlPeer {
 public:
  virtual ~TControlPeer() = default;
};

class TFormPeer : public TControlPeer {
 public:
  virtual void SetCaption(const std::string& caption) = 0;
  // On the screen, frame and title bar included in the size.
  virtual void SetBounds(const TBounds& bounds) = 0;
  // The font of the form and of every control without a font of its own.
  virtual void SetFont(const TFont& font) = 0;
  // Tab goes from each control to the next in this list, and from the last to the first.
  // Nothing to do for a backend that moves the focus along TForm::TabOrder itself.
  virtual void SetTabOrder(const std::vector<TControl*>& /*order*/) {}
  virtual void Show() = 0;
};

class TEditPeer : public TControlPeer {
 public:
  virtual std::string Text() const = 0;
  // Sets the text as it is; a text set this way passes no keystroke filter.
  virtual void SetText(const std::string& text) = 0;
  virtual void SetFocus() = 0;
  virtual bool Focused() const = 0;
  virtual void SelectAll() = 0;
  // The field takes decimal numbers: an on-screen keyboard shows its number keys. Nothing to
  // do for a backend without one.
  virtual void UseDecimalKeyboard() {}
};

class TButtonPeer : public TControlPeer {
 public:
  virtual void SetFocus() = 0;
  virtual bool Focused() const = 0;
};

class TLabelPeer : public TControlPeer {
 public:
  // Changes the font; the label is sized to its caption again.
  virtual void SetFont(const TFont& font) = 0;
  // The size its caption takes in its font.
  virtual TSize Size() const = 0;
};

class TPaintBoxPeer : public TControlPeer {
 public:
  // Asks for a repaint soon; the backend then calls TPaintBox::Paint with its canvas.
  // Nothing to do for a backend that paints every box on every frame.
  virtual void Invalidate() {}
};

// A file type of a save-file dialog: the label shown and the pattern it lists.
struct TSaveDialogFilter {
  std::string Label;
  std::string Pattern;
  bool operator==(const TSaveDialogFilter&) const = default;
};

// The settings of a save-file dialog.
struct TSaveDialogSettings {
  // The first file type: the label shown and the pattern it lists.
  std::string FilterLabel;
  std::string FilterPattern;
  // The file types listed after it, in order.
  std::vector<TSaveDialogFilter> MoreFilters;
  // Added to a name typed without an extension (without the dot).
  std::string DefaultExt;
  bool HideReadOnly = true;
  bool EnableSizing = true;
  bool ShowPlacesBar = false;
  // Choosing an existing file asks nothing.
  bool OverwritePrompt = false;
};

// A toolkit for the control layer: creates the peers, shows the modal boxes and the save
// dialog, and runs the event loop.
class TBackend {
 public:
  virtual ~TBackend() = default;

  virtual std::unique_ptr<TFormPeer> CreateFormPeer(TForm& form) = 0;
  virtual std::unique_ptr<TEditPeer> CreateEditPeer(TEdit& edit, const TBounds& bounds,
                                                    const std::string& text) = 0;
  virtual std::unique_ptr<TButtonPeer> CreateButtonPeer(TButton& button, const TBounds& bounds,
                                                        const std::string& caption) = 0;
  virtual std::unique_ptr<TLabelPeer> CreateLabelPeer(TLabel& label, TPoint position,
                                                      const std::string& caption) = 0;
  virtual std::unique_ptr<TPaintBoxPeer> CreatePaintBoxPeer(TPaintBox& box,
                                                            const TBounds& bounds) = 0;

  // Modal; true when the user confirmed a file, whose full path is then in fileName. The
  // dialog opens with the path fileName holds (nothing when it is empty).
  virtual bool ExecuteSaveDialog(TForm& owner, const TSaveDialogSettings& settings,
                                 std::string& fileName) = 0;
  // The message box: modal, centred on the screen, no icon, the text unchanged, one "OK"
  // that Enter and Escape press too.
  virtual void ShowMessageBox(const std::string& caption, const std::string& text) = 0;
  // The platform's standard error box: modal, the stop icon, one "OK". Never throws. A
  // backend without a box of its own for errors shows the message box.
  virtual void ShowErrorBox(const std::string& caption, const std::string& text) noexcept {
    try {
      ShowMessageBox(caption, text);
    } catch (...) {
      // Nothing is left to show the error with; the program goes on as after a shown one.
    }
  }

  // Hands a control's accessible name and description to the platform, for screen readers;
  // nothing on the screen changes. A backend without an accessibility interface ignores them.
  virtual void SetAccessibleText(TControl& /*control*/, const std::string& /*name*/,
                                 const std::string& /*description*/) {}
  // Has the platform's screen reader say text, as from the control, and shows nothing.
  virtual void Announce(TControl& /*control*/, const std::string& /*text*/) {}

  // Dispatches events until the main form is closed; answers the exit status. A backend
  // whose caller drives the events itself (tests, a host's loop) returns 0 at once.
  virtual int RunEventLoop(TForm& /*mainForm*/) { return 0; }
};

}  // namespace drahtolin
