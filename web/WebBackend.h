#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "controls/Backend.h"
#include "controls/Controls.h"

namespace drahtolin::web {

// The control layer in a web page (Emscripten): every control an element of the page
// (ui.js), the boxes and the save dialog modal <dialog> elements that C++ waits for
// (Asyncify). The page calls back through the exported functions of WebEvents.cpp, one event
// after the other, and every one of them runs inside RunGuarded.
//
// Implemented:
//  [X] the form at its designed size inside a frame of Windows' classic look, drawn smaller
//      as a whole where the page is narrower; the controls in the page in the form's tab
//      order, so that the browser's Tab and Shift+Tab follow it; the focus back on the form
//      after every box
//  [X] edit fields: the key-down with the Windows virtual-key number before the characters,
//      as Windows delivers them, also for characters an input method or a dead key composes;
//      Ctrl+A, C, V, X and Z characters for the filter, every other Ctrl, Alt or Meta
//      combination the browser's; the context menu's paste past every filter; the texts kept
//      for a reload of the tab; a number keyboard where the form asks for one
//  [X] buttons pressed by a click, Space or Enter
//  [X] labels placed word by word where the designed font puts the words
//  [X] the main form's elements taken over where the page holds them already (index.html as
//      the build made it), and the keys typed before the program ran handed to the filter
//  [X] paint boxes on a <canvas> at the device pixel ratio, drawn again when it changes
//  [X] the message box and the error box (with its stop sign) as modal dialogs, wrapped at
//      half the window's width, Enter and Escape pressing "OK", Tab going round inside
//  [X] the save dialog: the browser's own for a real file where it has the File System
//      Access API, else a modal dialog of the page; the filter's label, the default
//      extension for a name without one; it opens with the name last confirmed in it
//  [X] the browser's languagechange event as the notice of changed regional settings
//  [X] each control's accessible name and description as aria-label and aria-describedby;
//      news said through a live region that shows nothing, emptied when a box opens or a
//      button is pressed
// Left out:
//  [ ] an event loop (the backend interface's default): the page runs on after main returns
//  [ ] the save dialog's folders, sizing, places bar and overwrite prompt: the page's own has
//      no folders (a download's place is the browser's), and the browser's own asks as it does
//  [ ] a screen position for the form: the page places it
class TWebBackend final : public TBackend {
 public:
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

  // The seams of the behaviour suite: where set, a box or a save dialog is answered by these
  // at once instead of by a dialog of the page (which a test cannot answer while it waits).
  // A save dialog's answer is that of ExecuteSaveDialog.
  std::function<void(bool error, const std::string& caption, const std::string& text)> AnswerBox;
  std::function<bool(std::string& fileName)> AnswerSaveDialog;

  // The controls by the numbers the page knows them by; null for a number of no such control.
  TEdit* Edit(int id) const;
  TButton* Button(int id) const;
  TPaintBox* PaintBox(int id) const;
  // The forms by their numbers, kept by their peers.
  TForm* Form(int formId) const;
  void AddForm(int formId, TForm& form);
  void RemoveForm(int formId);

 private:
  int NextId() { return ++lastId_; }
  // The number the page knows the control by; 0 for one it has no element of its own for.
  int IdOf(const TControl& control) const;

  int lastId_ = 0;
  int nextFormId_ = 0;
  std::map<int, TForm*> forms_;
  std::map<int, TEdit*> edits_;
  std::map<int, TButton*> buttons_;
  std::map<int, TPaintBox*> boxes_;
};

}  // namespace drahtolin::web
