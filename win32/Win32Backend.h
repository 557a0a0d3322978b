#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/Backend.h"
#include "win32/GdiFonts.h"
#include "win32/WindowsApi.h"

namespace drahtolin::win32 {

class TWin32FormPeer;

// The control layer on the Win32 API: ANSI windows of the classes EDIT, BUTTON and STATIC
// and one of its own for paint boxes, MessageBoxA for both boxes, GetSaveFileNameA, and a
// message loop that gives each form the dialog manager's keyboard handling (IsDialogMessage:
// Tab and Shift+Tab along the tab order). Texts cross into the windows in the ANSI code page.
// Every window procedure runs inside RunGuarded.
//
// Implemented:
//  [X] forms whose bounds are the outer rectangle; Tab and Shift+Tab along the tab order;
//      the focus given back to its control when the form is activated again
//  [X] edit fields: WM_KEYDOWN to the key-down handler, each WM_CHAR to the character
//      handler, a replaced character passed on in the code page's byte; EN_CHANGE
//  [X] buttons that are never the default one: Enter and Space press the focused button
//  [X] labels as large as their caption in their font
//  [X] paint boxes on a GDI canvas, drawn into a bitmap first
//  [X] MessageBoxA for the message box and, with the stop icon, the error box
//  [X] GetSaveFileNameA with every setting: filter, default extension, read-only box,
//      sizing, places bar, overwrite prompt
//  [X] the notice of changed regional settings (WM_SETTINGCHANGE "intl")
// Left out:
//  [ ] characters that the ANSI code page lacks: they can be neither typed nor shown
//  [ ] input method compositions of double-byte code pages (a lead byte gives U+FFFD)
//  [ ] per-monitor scaling: the window is drawn at the system's DPI
class TWin32Backend final : public TBackend {
 public:
  // showCommand: how the program was asked to show its first window (SW_SHOWMAXIMIZED, ...).
  TWin32Backend(HINSTANCE instance, int showCommand);
  TWin32Backend(const TWin32Backend&) = delete;
  TWin32Backend& operator=(const TWin32Backend&) = delete;
  ~TWin32Backend() override;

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

  int RunEventLoop(TForm& mainForm) override;
  // What the event loop does with each message, for every message the queue holds now and
  // the paints due; returns when none is left.
  void DeliverPendingMessages();

  // Seams for tests, in the backend itself: while an answerer is set, no box or save dialog
  // is shown; each is handed to it instead, as if the user had answered it (a box with "OK",
  // a dialog with a path, or nothing to cancel it, given the path it would open with).
  struct TBoxAnswer {
    bool Error = false;
    std::string Caption;
    std::string Text;
  };
  std::function<void(const TBoxAnswer&)> BoxAnswerer;
  std::function<std::optional<std::string>(const std::string&)> SaveDialogAnswerer;

  HINSTANCE Instance() const { return instance_; }
  TGdiFonts& Fonts() { return fonts_; }
  // The launch's show command for the first window shown, a normal show for every later one.
  int TakeShowCommand();
  void AddForm(TWin32FormPeer& form);
  void RemoveForm(TWin32FormPeer& form);

 private:
  // A box is modal to the window the user works in: the active one, else the first form.
  HWND BoxOwner() const;
  // The form window whose keyboard handling a message needs, if any.
  HWND FormWindowOf(HWND window) const;
  // The form's keyboard handling first, else translated and dispatched.
  void Deliver(MSG& message);

  HINSTANCE instance_;
  int showCommand_;
  TGdiFonts fonts_;
  std::vector<TWin32FormPeer*> forms_;
};

}  // namespace drahtolin::win32
