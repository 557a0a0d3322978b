/*
 * Collects the wire-gap parameters as text in one form and passes them on to the generate command
 * and to a drawing. ReadInput gathers the field texts into a THeadspanInput, and the command talks
 * back through the THeadspanHost overrides, so it can show a message or rewrite a gap field
 * without knowing the form. Keystrokes pass through a key-down and a key-press handler per numeric
 * field, and these share the global BackspaceFlag. The constructor has to run before any other
 * member is used, since the control pointers have no initial values here.
 */
#pragma once

#include <array>
#include <string>

#include "generator/HeadspanTypes.h"
#include "window/Controls.h"
#include "window/Form.h"
#include "window/HeadspanPreview.h"
#include "window/SaveDialog.h"

namespace drahtolin {

// The main window: three parameter fields, the 21 gap fields, the file-name field and the
// two buttons. It holds every input as text and is the host of the generate command.
class TForm1 : public TForm, public THeadspanHost {
 public:
  // A widget needs a living QApplication, so main creates the form after the application object
  // and deletes it before that object goes out of scope. main passes no parent, so no parent
  // widget deletes the form and the explicit delete is what frees it.
  explicit TForm1(QWidget* parent = nullptr);

  TEdit* Edit2;
  TButton* Button1;
  TEdit* Edit5;
  TEdit* Edit6;
  TEdit* Edit7;
  TEdit* Edit8;
  TEdit* Edit9;
  TEdit* Edit10;
  TEdit* Edit11;
  TEdit* Edit12;
  TEdit* Edit13;
  TEdit* Edit14;
  TEdit* Edit15;
  TEdit* Edit16;
  TEdit* Edit17;
  TEdit* Edit18;
  TEdit* Edit19;
  TEdit* Edit20;
  TEdit* Edit21;
  TEdit* Edit22;
  TEdit* Edit23;
  TEdit* Edit24;
  // The file-name field, not a gap: its number falls between Edit24 and Edit26, but GapFields
  // leaves it out.
  TEdit* Edit25;
  TLabel* Label13;
  // The last gap, despite the jump in numbering. In the zero-based array from GapFields, Edit5 is
  // element 0, Edit24 is element 19 and this field is element 20, so a loop over consecutive edit
  // numbers would wrongly take in Edit25.
  TEdit* Edit26;
  TLabel* Label14;
  TLabel* Label1;
  TSaveDialog* SaveDialog1;
  TButton* Button2;
  TEdit* Edit3;
  TEdit* Edit1;
  // Not one of the designed controls: the drawing below the gap row.
  THeadspanPreview* Preview;

  // Key-down comes before key-press for the same keystroke, which lets the first handler leave
  // BackspaceFlag for the second. A backspace in Edit5 sets it; typing 7 in Edit6 next clears it
  // at key-down, before that character arrives. Key is a reference, so a handler can change the
  // value its caller sees.
  void Edit2KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit2KeyPress(QObject* Sender, char32_t& Key);
  void Button1Click(QObject* Sender);
  void Edit5KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit5KeyPress(QObject* Sender, char32_t& Key);
  void Edit6KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit6KeyPress(QObject* Sender, char32_t& Key);
  void Edit7KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit7KeyPress(QObject* Sender, char32_t& Key);
  void Edit8KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit8KeyPress(QObject* Sender, char32_t& Key);
  void Edit9KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit9KeyPress(QObject* Sender, char32_t& Key);
  void Edit10KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit10KeyPress(QObject* Sender, char32_t& Key);
  void Edit11KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit11KeyPress(QObject* Sender, char32_t& Key);
  void Edit12KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit12KeyPress(QObject* Sender, char32_t& Key);
  void Edit13KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit13KeyPress(QObject* Sender, char32_t& Key);
  void Edit14KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit14KeyPress(QObject* Sender, char32_t& Key);
  void Edit15KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit15KeyPress(QObject* Sender, char32_t& Key);
  void Edit16KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit16KeyPress(QObject* Sender, char32_t& Key);
  void Edit17KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit17KeyPress(QObject* Sender, char32_t& Key);
  void Edit18KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit18KeyPress(QObject* Sender, char32_t& Key);
  void Edit19KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit19KeyPress(QObject* Sender, char32_t& Key);
  void Edit20KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit20KeyPress(QObject* Sender, char32_t& Key);
  void Edit21KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit21KeyPress(QObject* Sender, char32_t& Key);
  void Edit22KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit22KeyPress(QObject* Sender, char32_t& Key);
  void Edit23KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit23KeyPress(QObject* Sender, char32_t& Key);
  void Edit24KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit24KeyPress(QObject* Sender, char32_t& Key);
  // This field has no key-down partner, so typing here neither sets nor clears BackspaceFlag.
  void Edit25KeyPress(QObject* Sender, char32_t& Key);
  void Edit26KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit26KeyPress(QObject* Sender, char32_t& Key);
  void Button2Click(QObject* Sender);
  void Edit3KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit3KeyPress(QObject* Sender, char32_t& Key);
  void Edit1KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void Edit1KeyPress(QObject* Sender, char32_t& Key);

  // THeadspanHost: the message box, and a normalised gap text written back at once.
  void ShowNotice(const std::string& text) override;
  // Indexing a std::array with [] does no range check, so the index has to stay within the
  // GapCount fields.
  void SetGapText(int index, const std::string& text) override;

  // Gap fields 1 to 21, left to right: Edit5 to Edit24, then Edit26.
  std::array<TEdit*, GapCount> GapFields() const;

 protected:
  // Qt calls this itself after a widget state such as font, palette or activation has changed.
  void changeEvent(QEvent* event) override;

 private:
  using TKeyDownMethod = void (TForm1::*)(QObject*, int&, TShiftState);
  using TKeyPressMethod = void (TForm1::*)(QObject*, char32_t&);
  using TClickMethod = void (TForm1::*)(QObject*);

  // The handlers are pointers to TForm1 members, so a method must match these signatures exactly
  // to be passed.
  TEdit* CreateEdit(QRect bounds, const QString& text, TKeyDownMethod keyDown,
                    TKeyPressMethod keyPress);
  TButton* CreateButton(QRect bounds, const QString& caption, TClickMethod click);
  THeadspanInput ReadInput() const;
  void UpdatePreview();
};

// The one window, owned by the application.
extern TForm1* Form1;
// Set by a backspace reaching a numeric field, cleared by the next key-down in any of them.
extern bool BackspaceFlag;

}  // namespace drahtolin
