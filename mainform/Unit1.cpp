/*
 * Builds the main window and connects its fields to the preview and to the file run. The fields'
 * texts are the input's only store: ReadInput gathers them unparsed, both for the preview after a
 * change and for the run when Button1 is clicked. UpdatePreview turns them into drawing_, which
 * the paint handler draws later. The key handlers of the numeric fields share one BackspaceFlag,
 * cleared at each key-down. GapFields fixes the order of the gaps on which names, input and
 * SetGapText rely.
 */
#include "mainform/Unit1.h"

#include "drawing/HeadspanDescription.h"
#include "generator/DecimalSeparator.h"
#include "generator/DefaultInput.h"
#include "generator/GenerateHeadspan.h"
#include "mainform/KeystrokeFilters.h"
#include "model3d/HeadspanFiles.h"

namespace drahtolin {

TForm1* Form1 = nullptr;
// One flag for the numeric fields of this form and of the stagger form. Sharing works because a
// key-down handler clears it before the keystroke's characters are filtered, so nothing carries
// over from the field used before.
bool BackspaceFlag = false;
// Button1Click uses this pointer for the question before the run, for the writing and for the
// outcome, so pointing it at another TFileApi redirects all three together.
TFileApi* OutputFiles = &SystemFileApi();

namespace {

constexpr int GapFieldTop = 160;

// Edit5 to Edit24 stand 40 px apart from left 64 on.
TBounds GapFieldBounds(int editNumber) {
  // Edit5 gives left 64 and Edit24 gives 824. Edit26 does not fit the formula, which would put it
  // at 904, so its bounds are written out where it is created.
  return TBounds{64 + 40 * (editNumber - 5), GapFieldTop, 25, 21};
}

TBounds ParameterFieldBounds(int left) {
  return TBounds{left, 16, 33, 21};
}

// Position p across the headspan as the caption under the gap row names it.
std::string PositionName(int p) {
  // Positions 0 and GapCount are the two ends of the row; the numbers between them are the track
  // numbers themselves.
  return p == 0 || p == GapCount ? "Mast" : "Gleis " + std::to_string(p);
}

// "Abstand 2 von Gleis 1 bis Gleis 2": gap k lies between positions k - 1 and k. No
// punctuation: speech would spell it out.
std::string GapFieldName(int k) {
  // k counts from 1: gap 1 reads "Abstand 1 von Mast bis Gleis 1", and the gap numbered GapCount
  // ends at the other mast.
  return "Abstand " + std::to_string(k) + " von " + PositionName(k - 1) + " bis " + PositionName(k);
}

// The separator as a word: speech drops a lone "," or "." at its usual punctuation level.
std::string SeparatorWord(char separator) {
  switch (separator) {
    case ',':
      return "Komma";
    case '.':
      return "Punkt";
    case '\'':
      return "Apostroph";
    case ' ':
      return "Leerzeichen";
    default:
      // A separator without a word here is handed over as the character itself.
      return std::string(1, separator);
  }
}

// The visible caption without the punctuation speech would spell out ("festlegen Punkt
// Punkt Punkt"), so that the name still holds the words the eyes see.
std::string CaptionWords(const std::string& caption) {
  // Only the end is trimmed: "festlegen ..." becomes "festlegen" and "Erstelle!" becomes
  // "Erstelle", while marks inside the caption stay. The test for end > 0 comes first, so an empty
  // caption, or one of nothing but marks, gives an empty name instead of reading before the text.
  std::size_t end = caption.size();
  while (end > 0 &&
         (caption[end - 1] == '.' || caption[end - 1] == '!' || caption[end - 1] == ' ')) {
    --end;
  }
  return caption.substr(0, end);
}

// What a screen reader hears of a written file: its name, its folder, and whether it took
// the place of one that was there.
std::string FileWrittenNews(const TFilePlace& place) {
  // Exists must stem from before the run. Asked afterwards, it would be true for a newly written
  // file as well.
  const char* const done = place.Exists ? " ersetzt" : " geschrieben";
  // Without a folder the phrase "im Ordner" is left out rather than spoken with nothing after it.
  if (place.Folder.empty()) {
    return "Datei " + place.Name + done;
  }
  return "Datei " + place.Name + " im Ordner " + place.Folder + done;
}

}  // namespace

// The change handlers are attached only after the fields, the labels and the preview exist.
// UpdatePreview reads through the field pointers and writes to Preview, so it must not run before
// they are all set.
TForm1::TForm1(TApplication& application) : TForm(application) {
  SetCaption("Drahtolinbau");
  SetFont(TFont{"MS Sans Serif", 8});
  // Written with the separator in force, so that the defaults read as they stand.
  const THeadspanInput defaults = DefaultHeadspanInput(DecimalSeparator());

  Edit2 = CreateEdit("Edit2", ParameterFieldBounds(56), defaults.SagText, &TForm1::Edit2KeyDown,
                     &TForm1::Edit2KeyPress);
  Button1 = CreateButton("Button1", TBounds{24, 80, 161, 49}, "Erstelle!", &TForm1::Button1Click);
  Edit5 =
      CreateEdit("Edit5", GapFieldBounds(5), "0", &TForm1::Edit5KeyDown, &TForm1::Edit5KeyPress);
  Edit6 =
      CreateEdit("Edit6", GapFieldBounds(6), "0", &TForm1::Edit6KeyDown, &TForm1::Edit6KeyPress);
  Edit7 =
      CreateEdit("Edit7", GapFieldBounds(7), "0", &TForm1::Edit7KeyDown, &TForm1::Edit7KeyPress);
  Edit8 =
      CreateEdit("Edit8", GapFieldBounds(8), "0", &TForm1::Edit8KeyDown, &TForm1::Edit8KeyPress);
  Edit9 =
      CreateEdit("Edit9", GapFieldBounds(9), "0", &TForm1::Edit9KeyDown, &TForm1::Edit9KeyPress);
  Edit10 = CreateEdit("Edit10", GapFieldBounds(10), "0", &TForm1::Edit10KeyDown,
                      &TForm1::Edit10KeyPress);
  Edit11 = CreateEdit("Edit11", GapFieldBounds(11), "0", &TForm1::Edit11KeyDown,
                      &TForm1::Edit11KeyPress);
  Edit12 = CreateEdit("Edit12", GapFieldBounds(12), "0", &TForm1::Edit12KeyDown,
                      &TForm1::Edit12KeyPress);
  Edit13 = CreateEdit("Edit13", GapFieldBounds(13), "0", &TForm1::Edit13KeyDown,
                      &TForm1::Edit13KeyPress);
  Edit14 = CreateEdit("Edit14", GapFieldBounds(14), "0", &TForm1::Edit14KeyDown,
                      &TForm1::Edit14KeyPress);
  Edit15 = CreateEdit("Edit15", GapFieldBounds(15), "0", &TForm1::Edit15KeyDown,
                      &TForm1::Edit15KeyPress);
  Edit16 = CreateEdit("Edit16", GapFieldBounds(16), "0", &TForm1::Edit16KeyDown,
                      &TForm1::Edit16KeyPress);
  Edit17 = CreateEdit("Edit17", GapFieldBounds(17), "0", &TForm1::Edit17KeyDown,
                      &TForm1::Edit17KeyPress);
  Edit18 = CreateEdit("Edit18", GapFieldBounds(18), "0", &TForm1::Edit18KeyDown,
                      &TForm1::Edit18KeyPress);
  Edit19 = CreateEdit("Edit19", GapFieldBounds(19), "0", &TForm1::Edit19KeyDown,
                      &TForm1::Edit19KeyPress);
  Edit20 = CreateEdit("Edit20", GapFieldBounds(20), "0", &TForm1::Edit20KeyDown,
                      &TForm1::Edit20KeyPress);
  Edit21 = CreateEdit("Edit21", GapFieldBounds(21), "0", &TForm1::Edit21KeyDown,
                      &TForm1::Edit21KeyPress);
  Edit22 = CreateEdit("Edit22", GapFieldBounds(22), "0", &TForm1::Edit22KeyDown,
                      &TForm1::Edit22KeyPress);
  Edit23 = CreateEdit("Edit23", GapFieldBounds(23), "0", &TForm1::Edit23KeyDown,
                      &TForm1::Edit23KeyPress);
  Edit24 = CreateEdit("Edit24", GapFieldBounds(24), "0", &TForm1::Edit24KeyDown,
                      &TForm1::Edit24KeyPress);
  // No key-down handler: the file-name filter does not use BackspaceFlag, so there is nothing to
  // clear.
  Edit25 = CreateEdit("Edit25", TBounds{424, 24, 121, 21}, "QTW.qvlobj", nullptr,
                      &TForm1::Edit25KeyPress);
  Label13 = Create<TLabel>("Label13", TPoint{456, 56}, "Dateiname");
  Label13->SetFont(TFont{"MS Sans Serif", 12});
  // One pixel further right than the 40 px step would put it.
  Edit26 = CreateEdit("Edit26", TBounds{865, GapFieldTop, 25, 21}, "0", &TForm1::Edit26KeyDown,
                      &TForm1::Edit26KeyPress);
  // The runs of spaces place the words under the fields.
  Label14 = Create<TLabel>(
      "Label14", TPoint{16, 40},
      "Durchhang oberes Seil          Fahrdrahthöhe       Abstand der parallelen Tragseile");
  Label1 = Create<TLabel>(
      "Label1", TPoint{40, 192},
      "Mast  -      1       -     2     -    3     -       4    -       5   -      6      -     "
      "7     -      8     -     9     -     10   -     11   -      12   -     13   -      14   -  "
      "   15   -     16    -     17   -    18    -     19    -     20   -    Mast");
  SaveDialog1 = CreateSaveDialog();
  SaveDialog1->Settings.FilterLabel = "*.qvlobj";
  SaveDialog1->Settings.FilterPattern = "*.qvlobj";
  SaveDialog1->Settings.DefaultExt = "qvlobj";
  // Button1Click chooses the format by the name's ending, so these filters offer the two endings
  // that lead away from the object file.
  SaveDialog1->Settings.MoreFilters = {{"glTF-Binärdatei (*.glb)", "*.glb"},
                                       {"Wavefront OBJ (*.obj)", "*.obj"}};
  SaveDialog1->Settings.HideReadOnly = true;
  SaveDialog1->Settings.EnableSizing = true;
  SaveDialog1->Settings.ShowPlacesBar = false;
  SaveDialog1->Settings.OverwritePrompt = false;
  Button2 =
      CreateButton("Button2", TBounds{560, 56, 105, 25}, "festlegen ...", &TForm1::Button2Click);
  Edit3 = CreateEdit("Edit3", ParameterFieldBounds(176), defaults.ContactWireHeightText,
                     &TForm1::Edit3KeyDown, &TForm1::Edit3KeyPress);
  Edit1 = CreateEdit("Edit1", ParameterFieldBounds(296), defaults.WireDistanceText,
                     &TForm1::Edit1KeyDown, &TForm1::Edit1KeyPress);

  // Not left to right: along the gaps, then the file name, and only then the two other
  // parameters.
  SetTabOrder({Edit2,  Button1, Edit5,  Edit6,  Edit7,  Edit8,  Edit9,   Edit10, Edit11,
               Edit12, Edit13,  Edit14, Edit15, Edit16, Edit17, Edit18,  Edit19, Edit20,
               Edit21, Edit22,  Edit23, Edit24, Edit26, Edit25, Button2, Edit3,  Edit1});

  // In the free room under the row of gaps; redrawn whenever a text it reads changes.
  Preview = Create<TPaintBox>("Preview", TBounds{16, 216, 904, 232});
  // Draws the stored drawing_ and does not read the fields, so a repaint for any other cause shows
  // the same picture. The size is asked for at each painting.
  Preview->OnPaint = [this](TControl*, TCanvas& canvas) {
    DrawHeadspan(canvas, drawing_, Preview->Bounds().Width, Preview->Bounds().Height);
  };
  // Edit25 gets no change handler here, so a new file name alone does not rebuild the preview.
  for (TEdit* edit : {Edit2, Edit3, Edit1}) {
    edit->OnChange = [this](TControl*) { UpdatePreview(); };
    edit->UseDecimalKeyboard();
  }
  for (TEdit* edit : GapFields()) {
    edit->OnChange = [this](TControl*) { UpdatePreview(); };
    edit->UseDecimalKeyboard();
  }
  // UpdatePreview runs last: it reads every input field and gives drawing_ its first contents.
  NameControls();
  DescribeFields();
  UpdatePreview();

  SetBounds(40, 153, 942, 495);
}

// One caption names the three parameter fields, another all 22 positions: each field gets
// a name of its own for screen readers.
void TForm1::NameControls() {
  Edit2->SetAccessibleName("Durchhang oberes Seil");
  Edit3->SetAccessibleName("Fahrdrahth\u00F6he");
  Edit1->SetAccessibleName("Abstand der parallelen Tragseile");
  const auto gaps = GapFields();
  for (std::size_t k = 0; k < gaps.size(); ++k) {
    // The array counts from 0 and the gaps from 1: Edit5 at index 0 is named as gap 1, and Edit26
    // at index 20 as gap 21, from "Gleis 20" to "Mast".
    gaps[k]->SetAccessibleName(GapFieldName(static_cast<int>(k) + 1));
  }
  Edit25->SetAccessibleName("Dateiname");
  Edit25->SetAccessibleDescription("Name oder Pfad der Objektdatei");
  // Taken from the button's own caption, so a caption changed in the constructor changes the
  // spoken name with it.
  Button1->SetAccessibleName(CaptionWords(Button1->Caption()));
  Button1->SetAccessibleDescription("Schreibt die Objektdatei");
  Button2->SetAccessibleName(CaptionWords(Button2->Caption()));
  Button2->SetAccessibleDescription("Dateinamen im Speicherdialog w\u00E4hlen");
  Preview->SetAccessibleName("Vorschau");
}

// The unit and the separator that the fields are read with, which the regional settings set.
void TForm1::DescribeFields() {
  // With "," in force this reads "Meter, Dezimaltrennzeichen Komma". The text is fixed when set,
  // so it has to be set again when the separator changes.
  const std::string description = "Meter, Dezimaltrennzeichen " + SeparatorWord(DecimalSeparator());
  for (TEdit* edit : {Edit2, Edit3, Edit1}) {
    edit->SetAccessibleDescription(description);
  }
  for (TEdit* edit : GapFields()) {
    edit->SetAccessibleDescription(description);
  }
}

void TForm1::UpdatePreview() {
  // Assigned first, because the description and the later painting both come from drawing_; so
  // what is heard and what is seen describe the same input. Invalidate asks for the repaint, and
  // the painting itself is done in OnPaint.
  drawing_ = DrawingOfInput(ReadInput());
  Preview->SetAccessibleDescription(DescribeDrawing(drawing_));
  Preview->Invalidate();
}

// The fields keep their texts: what the user typed, or the defaults, stays as it stands.
void TForm1::SettingsChanged() {
  // No text changes here, so no OnChange would run. The preview is rebuilt explicitly because the
  // same text can read as another number under a new separator.
  DescribeFields();
  UpdatePreview();
}

// Binds a pair of this form's methods to the field's handlers. keyDown may be null, which leaves
// OnKeyDown unset; keyPress must not be, as it is called without a test.
TEdit* TForm1::CreateEdit(const char* name, TBounds bounds, const std::string& text,
                          TKeyDownMethod keyDown, TKeyPressMethod keyPress) {
  auto* edit = Create<TEdit>(name, bounds, text);
  if (keyDown != nullptr) {
    // The method pointer is captured by value, since the parameter is gone once CreateEdit
    // returns. The form is captured by pointer and must still exist when the handler runs.
    edit->OnKeyDown = [this, keyDown](TControl* sender, TKey& key, TShiftState shift) {
      (this->*keyDown)(sender, key, shift);
    };
  }
  edit->OnKeyPress = [this, keyPress](TControl* sender, TKeyChar& key) {
    (this->*keyPress)(sender, key);
  };
  return edit;
}

TButton* TForm1::CreateButton(const char* name, TBounds bounds, const char* caption,
                              TClickMethod click) {
  auto* button = Create<TButton>(name, bounds, caption);
  // As in CreateEdit, click is called without a test and must not be null.
  button->OnClick = [this, click](TControl* sender) { (this->*click)(sender); };
  return button;
}

std::array<TEdit*, GapCount> TForm1::GapFields() const {
  // Index k holds gap k + 1. Edit26 follows Edit24 because Edit25 is the file name; another order
  // here would attach names and input texts to the wrong gaps.
  return {Edit5,  Edit6,  Edit7,  Edit8,  Edit9,  Edit10, Edit11, Edit12, Edit13, Edit14, Edit15,
          Edit16, Edit17, Edit18, Edit19, Edit20, Edit21, Edit22, Edit23, Edit24, Edit26};
}

THeadspanInput TForm1::ReadInput() const {
  // Texts are passed on as typed, including empty or unreadable ones; nothing is converted or
  // rejected at this point.
  THeadspanInput input;
  input.SagText = Edit2->Text();
  input.ContactWireHeightText = Edit3->Text();
  input.WireDistanceText = Edit1->Text();
  const auto gaps = GapFields();
  for (std::size_t k = 0; k < gaps.size(); ++k) {
    input.GapTexts[k] = gaps[k]->Text();
  }
  input.FileNameText = Edit25->Text();
  return input;
}

void TForm1::ShowNotice(const std::string& text) {
  // This is how Button1Click learns that the run has already told the user something, and so keeps
  // back its own announcement.
  noticeShown_ = true;
  Application().ShowMessage(text);
}

void TForm1::SetGapText(int index, const std::string& text) {
  // index counts from 1, so 1 is Edit5 and 21 is Edit26. An index of 0 turns into a huge unsigned
  // number, and at() throws std::out_of_range for it as for one past the end.
  GapFields().at(static_cast<std::size_t>(index - 1))->SetText(text);
}

void TForm1::Button1Click(TControl*) {
  THeadspanInput input = ReadInput();
  // Asked before the run, which creates the file.
  const TFilePlace place = OutputFiles->PlaceOf(input.FileNameText);
  // Reset for each run; otherwise a notice from an earlier click would silence the announcement of
  // this one.
  noticeShown_ = false;
  // A name ending in .glb or .obj asks for that format in place of the object file.
  const std::string& name = input.FileNameText;
  // Exactly one target is asked for: "QTW.qvlobj" gives true and two empty names, while "QTW.glb"
  // gives false, "QTW.glb" and an empty name.
  const THeadspanTargets targets{!NamesGlb(name) && !NamesObj(name), NamesGlb(name) ? name : "",
                                 NamesObj(name) ? name : ""};
  // The form passes itself along as the run's partner. An exception leaves this method here, so no
  // file is announced as written.
  GenerateHeadspanFiles(input, *this, *OutputFiles, targets);
  // Returned without a notice and without an error: the file is written, and nothing is shown.
  // A screen reader hears it all the same, and hears where it went.
  if (!noticeShown_) {
    // LastFileHandedOver is asked after the run, as it concerns the file just written. For a
    // download only the name is spoken; otherwise the place found before the run supplies the
    // folder and "ersetzt" or "geschrieben".
    Preview->Announce(OutputFiles->LastFileHandedOver()
                          ? "Datei " + input.FileNameText + " als Download \u00FCbergeben"
                          : FileWrittenNews(place));
  }
}

void TForm1::Button2Click(TControl*) {
  // On cancel the field keeps its text. Nothing is written here either: the choice only fills
  // Edit25, and the file waits for Button1.
  if (SaveDialog1->Execute()) {
    // Set as a whole text and not typed, so a full path gets in, although the key filter of Edit25
    // would drop its ":" and "\".
    Edit25->SetText(SaveDialog1->FileName);
  }
}

void TForm1::Edit2KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
// The pattern of the numeric fields: with "," in force a "7" stays, a "." arrives in the field as
// "," and an "x" is turned into NullCharacter.
void TForm1::Edit2KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit5KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit5KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit6KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit6KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit7KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit7KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit8KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit8KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit9KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit9KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit10KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
// Among the gap fields only this one uses AlwaysClear. After a backspace the flag is false again
// at once, while under ClearOnDrop it stays true until the next key-down. A keystroke with a
// key-down gives the same result in both forms.
void TForm1::Edit10KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::AlwaysClear);
}
void TForm1::Edit11KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit11KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit12KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit12KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit13KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit13KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit14KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit14KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit15KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit15KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit16KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit16KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit17KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit17KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit18KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit18KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit19KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit19KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit20KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit20KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit21KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit21KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit22KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit22KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit23KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit23KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit24KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit24KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
// Drops the forbidden characters one at a time as they are typed; the text as a whole is not
// examined here.
void TForm1::Edit25KeyPress(TControl*, TKeyChar& Key) {
  FileNameKeyPress(Key);
}
void TForm1::Edit26KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
// The last gap, filtered like its neighbour Edit24 despite the file-name field numbered between
// them.
void TForm1::Edit26KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit3KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit3KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit1KeyDown(TControl*, TKey&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
// AlwaysClear as in Edit10, unlike the other two parameter fields, Edit2 and Edit3.
void TForm1::Edit1KeyPress(TControl*, TKeyChar& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::AlwaysClear);
}

}  // namespace drahtolin
