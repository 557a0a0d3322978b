#pragma once

#include <array>
#include <memory>
#include <string>

#include "controls/Application.h"
#include "controls/Controls.h"
#include "drawing/HeadspanDrawing.h"
#include "generator/HeadspanTypes.h"
#include "mainform/StaggerForm.h"
#include "objectfile/FileApi.h"

namespace drahtolin {

// The main window: three parameter fields, the 21 gap fields, the file-name field and the
// two buttons. It holds every input as text and is the host of the generate command. Written
// once against the control layer; every backend shows the same form.
class TForm1 : public TForm, public THeadspanHost {
 public:
  explicit TForm1(TApplication& application);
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
  TEdit* Edit25;
  TLabel* Label13;
  TEdit* Edit26;
  TLabel* Label14;
  TLabel* Label1;
  TSaveDialog* SaveDialog1;
  TButton* Button2;
  TEdit* Edit3;
  TEdit* Edit1;
  // Not one of the designed controls: the drawing below the gap row.
  TPaintBox* Preview;
  // Nor these: "Zickzack ..." and the window it opens, both only on a backend with modal
  // forms (null otherwise).
  TButton* Button3 = nullptr;
  TStaggerForm* StaggerForm = nullptr;

  void Edit2KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit2KeyPress(TControl* Sender, TKeyChar& Key);
  void Button1Click(TControl* Sender);
  void Edit5KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit5KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit6KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit6KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit7KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit7KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit8KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit8KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit9KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit9KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit10KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit10KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit11KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit11KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit12KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit12KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit13KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit13KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit14KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit14KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit15KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit15KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit16KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit16KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit17KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit17KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit18KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit18KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit19KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit19KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit20KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit20KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit21KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit21KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit22KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit22KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit23KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit23KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit24KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit24KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit25KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit26KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit26KeyPress(TControl* Sender, TKeyChar& Key);
  void Button2Click(TControl* Sender);
  void Button3Click(TControl* Sender);
  void Edit3KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit3KeyPress(TControl* Sender, TKeyChar& Key);
  void Edit1KeyDown(TControl* Sender, TKey& Key, TShiftState Shift);
  void Edit1KeyPress(TControl* Sender, TKeyChar& Key);

  // THeadspanHost: the message box, and a normalised gap text written back at once.
  void ShowNotice(const std::string& text) override;
  void SetGapText(int index, const std::string& text) override;

  // Gap fields 1 to 21, left to right: Edit5 to Edit24, then Edit26.
  std::array<TEdit*, GapCount> GapFields() const;
  // What the drawing under the gap row shows now.
  const THeadspanDrawing& Drawing() const { return drawing_; }

  void SettingsChanged() override;

 private:
  using TKeyDownMethod = void (TForm1::*)(TControl*, TKey&, TShiftState);
  using TKeyPressMethod = void (TForm1::*)(TControl*, TKeyChar&);
  using TClickMethod = void (TForm1::*)(TControl*);

  TEdit* CreateEdit(const char* name, TBounds bounds, const std::string& text,
                    TKeyDownMethod keyDown, TKeyPressMethod keyPress);
  TButton* CreateButton(const char* name, TBounds bounds, const char* caption, TClickMethod click);
  THeadspanInput ReadInput() const;
  void UpdatePreview();
  void NameControls();
  void DescribeFields();

  void CreateStaggerForm();

  std::unique_ptr<TStaggerForm> staggerForm_;
  THeadspanDrawing drawing_;
  // Whether the run under way showed a notice.
  bool noticeShown_ = false;
};

// The one window, owned by the application.
extern TForm1* Form1;
// Set by a backspace reaching a numeric field, cleared by the next key-down in any of them.
extern bool BackspaceFlag;
// Where "Erstelle!" writes its file: the platform's files, unless the program names a place
// of its own before the first run (the page: the browser's downloads).
extern TFileApi* OutputFiles;

}  // namespace drahtolin
