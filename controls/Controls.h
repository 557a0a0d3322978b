#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/Backend.h"
#include "controls/Types.h"
#include "paint/Canvas.h"

namespace drahtolin {

class TApplication;
class TControl;

// The handlers' types. Sender is the control whose event it is.
using TNotifyEvent = std::function<void(TControl* Sender)>;
// Key-down: the key code by reference (setting it to 0 cancels what the key would do in the
// field) and the modifier keys.
using TKeyEvent = std::function<void(TControl* Sender, TKey& Key, TShiftState Shift)>;
// Character: one character by reference; replacing it changes what the field receives, 0
// drops it.
using TKeyPressEvent = std::function<void(TControl* Sender, TKeyChar& Key)>;
using TPaintEvent = std::function<void(TControl* Sender, TCanvas& Canvas)>;

// A control on a form. Its form owns it and creates its peer through the form's backend.
class TControl {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl() = default;

  const std::string& Name() const { return name_; }
  TForm& Owner() const { return owner_; }
  virtual TControlPeer& Peer() const = 0;

  // Whether the control takes the keyboard focus; only those that do have SetFocus act.
  virtual bool CanFocus() const { return false; }
  virtual void SetFocus() {}
  virtual bool Focused() const { return false; }

  // What a screen reader says of the control: its name, then its description. Neither is
  // shown; the backend hands both to the platform's accessibility interface.
  void SetAccessibleName(const std::string& name);
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleDescription(const std::string& description);
  const std::string& AccessibleDescription() const { return accessibleDescription_; }
  // Has a screen reader say text now, for something the eyes see no trace of; nothing is
  // shown.
  void Announce(const std::string& text);

 protected:
  TControl(TForm& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
  // Runs a handler of this control; an error escaping it is shown in the default error box.
  // False when the handler ended with an error.
  bool RunHandler(const std::function<void()>& handler) const noexcept;

 private:
  TForm& owner_;
  std::string name_;
  std::string accessibleName_;
  std::string accessibleDescription_;
};

// A single-line edit field. Each keystroke arrives as Windows delivers it: KeyDown first, then
// KeyPress once for every character the keystroke produces. Text set by SetText or pasted is
// not filtered.
class TEdit : public TControl {
 public:
  TEdit(TForm& owner, std::string name, const TBounds& bounds, const std::string& text);

  std::string Text() const { return peer_->Text(); }
  void SetText(const std::string& text) { peer_->SetText(text); }
  bool CanFocus() const override { return true; }
  // The focus enters as by the keyboard, not by a click: the whole text is selected, so that
  // what is typed replaces it. Tab does the same in every backend; a click selects nothing.
  void SetFocus() override {
    peer_->SetFocus();
    peer_->SelectAll();
  }
  bool Focused() const override { return peer_->Focused(); }
  void SelectAll() { peer_->SelectAll(); }
  // Only a hint for an on-screen keyboard: what the field accepts is its handlers' choice.
  void UseDecimalKeyboard() { peer_->UseDecimalKeyboard(); }
  const TBounds& Bounds() const { return bounds_; }
  TEditPeer& Peer() const override { return *peer_; }

  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnChange;

  // Called by the backend. KeyDown answers the key as the handler left it; KeyPress answers
  // false when the character must not reach the field (dropped, or its handler failed).
  TKey KeyDown(TKey key, TShiftState shift);
  bool KeyPress(TKeyChar& character);
  void Changed();

 private:
  TBounds bounds_;
  std::unique_ptr<TEditPeer> peer_;
};

// A push button; never the form's default or cancel button, so Enter in a field presses
// nothing, while Enter or Space on the focused button presses it.
class TButton : public TControl {
 public:
  TButton(TForm& owner, std::string name, const TBounds& bounds, const std::string& caption);

  const std::string& Caption() const { return caption_; }
  const TBounds& Bounds() const { return bounds_; }
  bool CanFocus() const override { return true; }
  void SetFocus() override { peer_->SetFocus(); }
  bool Focused() const override { return peer_->Focused(); }
  TButtonPeer& Peer() const override { return *peer_; }

  TNotifyEvent OnClick;

  // Called by the backend when the button is pressed.
  void Click();

 private:
  std::string caption_;
  TBounds bounds_;
  std::unique_ptr<TButtonPeer> peer_;
};

// A caption at a fixed position, sized to the caption in its font. Takes no input.
class TLabel : public TControl {
 public:
  TLabel(TForm& owner, std::string name, TPoint position, const std::string& caption);

  const std::string& Caption() const { return caption_; }
  TPoint Position() const { return position_; }
  TSize Size() const { return peer_->Size(); }
  // A font of its own instead of the form's.
  void SetFont(const TFont& font);
  const TFont* OwnFont() const { return ownFont_.get(); }
  TLabelPeer& Peer() const override { return *peer_; }

 private:
  std::string caption_;
  TPoint position_;
  std::unique_ptr<TFont> ownFont_;
  std::unique_ptr<TLabelPeer> peer_;
};

// A drawing area. Takes no focus; OnPaint draws it on the backend's canvas.
class TPaintBox : public TControl {
 public:
  TPaintBox(TForm& owner, std::string name, const TBounds& bounds);

  const TBounds& Bounds() const { return bounds_; }
  void Invalidate() { peer_->Invalidate(); }
  TPaintBoxPeer& Peer() const override { return *peer_; }

  TPaintEvent OnPaint;

  // Called by the backend with a canvas of the box's size.
  void Paint(TCanvas& canvas);

 private:
  TBounds bounds_;
  std::unique_ptr<TPaintBoxPeer> peer_;
};

// The modal save-file dialog. FileName is the path it opens with and, after a confirmed
// Execute, the full path of the chosen file.
class TSaveDialog {
 public:
  explicit TSaveDialog(TForm& owner) : owner_(owner) {}

  TSaveDialogSettings Settings;
  std::string FileName;

  // True when the user confirmed a file; FileName is untouched otherwise.
  bool Execute();

 private:
  TForm& owner_;
};

// A top-level window whose controls stand at fixed pixel positions in its client area, tied
// to the top left corner. It owns its controls.
class TForm {
 public:
  explicit TForm(TApplication& application);
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;
  virtual ~TForm();

  TApplication& Application() const { return application_; }
  TFormPeer& Peer() const { return *peer_; }

  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  // Position and size on the screen, frame and title bar included.
  void SetBounds(int left, int top, int width, int height);
  const TBounds& Bounds() const { return bounds_; }
  void SetFont(const TFont& font);
  const TFont& Font() const { return font_; }
  void SetTabOrder(std::vector<TControl*> order);
  const std::vector<TControl*>& TabOrder() const { return tabOrder_; }
  // Shows the form and gives the focus to the first control in tab order.
  void Show();

  // The regional settings changed (after the application's OnSettingsChange).
  virtual void SettingsChanged() {}

 protected:
  // Creates a control owned by this form.
  template <typename TControlClass, typename... TArgs>
  TControlClass* Create(TArgs&&... args) {
    auto control = std::make_unique<TControlClass>(*this, std::forward<TArgs>(args)...);
    TControlClass* created = control.get();
    controls_.push_back(std::move(control));
    return created;
  }
  TSaveDialog* CreateSaveDialog();

 private:
  TApplication& application_;
  std::unique_ptr<TFormPeer> peer_;
  std::string caption_;
  TBounds bounds_;
  TFont font_;
  std::vector<TControl*> tabOrder_;
  std::vector<std::unique_ptr<TControl>> controls_;
  std::vector<std::unique_ptr<TSaveDialog>> dialogs_;
};

}  // namespace drahtolin
