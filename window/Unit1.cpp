/*
 * Builds the main window, keeps its preview in step with the fields and starts the generation. A
 * keystroke in a decimal field runs that field's KeyDown and then its KeyPress handler, linked by
 * the shared BackspaceFlag; a resulting text change calls UpdatePreview. ReadInput is the one
 * place where the fields become input, used by both the preview and Button1Click, so both see the
 * same texts. The constructor depends on its order: font before labels, fields before tab order
 * and preview.
 */
#include "window/Unit1.h"

#include <QEvent>

#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "window/Application.h"
#include "frontend/KeystrokeFilters.h"
#include "window/MessageBoxes.h"

namespace drahtolin {

TForm1* Form1 = nullptr;
// One flag for all decimal fields: KeyDown hands it to DecimalKeyDown, and the KeyPress of the
// same keystroke hands it to DecimalKeyPress. It relies on TEdit raising the two in that order.
bool BackspaceFlag = false;

namespace {

constexpr int GapFieldTop = 160;
// With a step of 40 pixels, a width of 25 leaves 15 between neighbouring fields.
constexpr QSize GapFieldSize(25, 21);
constexpr QSize ParameterFieldSize(33, 21);

// Edit5 to Edit24 stand 40 px apart from left 64 on.
QRect GapFieldBounds(int editNumber) {
  // Edit5 gets x = 64 and Edit24 gets 64 + 40 * 19 = 824.
  return QRect(QPoint(64 + 40 * (editNumber - 5), GapFieldTop), GapFieldSize);
}

}  // namespace

// Every control is created as a child of the form, so Qt deletes them with it. The initial texts
// are set before any signal is connected and therefore trigger no preview.
TForm1::TForm1(QWidget* parent) : TForm(parent) {
  // Differs from the application title, which the message boxes carry.
  setWindowTitle(QStringLiteral("Drahtolinbau"));
  // Must precede the labels: they inherit this font and measure their size while being
  // constructed.
  setFont(WindowFont());

  Edit2 = CreateEdit(QRect(QPoint(56, 16), ParameterFieldSize), QStringLiteral("4,2"),
                     &TForm1::Edit2KeyDown, &TForm1::Edit2KeyPress);
  Button1 =
      CreateButton(QRect(24, 80, 161, 49), QStringLiteral("Erstelle!"), &TForm1::Button1Click);
  Edit5 = CreateEdit(GapFieldBounds(5), QStringLiteral("0"), &TForm1::Edit5KeyDown,
                     &TForm1::Edit5KeyPress);
  Edit6 = CreateEdit(GapFieldBounds(6), QStringLiteral("0"), &TForm1::Edit6KeyDown,
                     &TForm1::Edit6KeyPress);
  Edit7 = CreateEdit(GapFieldBounds(7), QStringLiteral("0"), &TForm1::Edit7KeyDown,
                     &TForm1::Edit7KeyPress);
  Edit8 = CreateEdit(GapFieldBounds(8), QStringLiteral("0"), &TForm1::Edit8KeyDown,
                     &TForm1::Edit8KeyPress);
  Edit9 = CreateEdit(GapFieldBounds(9), QStringLiteral("0"), &TForm1::Edit9KeyDown,
                     &TForm1::Edit9KeyPress);
  // Wired like its neighbours, but its KeyPress handler uses another filter form.
  Edit10 = CreateEdit(GapFieldBounds(10), QStringLiteral("0"), &TForm1::Edit10KeyDown,
                      &TForm1::Edit10KeyPress);
  Edit11 = CreateEdit(GapFieldBounds(11), QStringLiteral("0"), &TForm1::Edit11KeyDown,
                      &TForm1::Edit11KeyPress);
  Edit12 = CreateEdit(GapFieldBounds(12), QStringLiteral("0"), &TForm1::Edit12KeyDown,
                      &TForm1::Edit12KeyPress);
  Edit13 = CreateEdit(GapFieldBounds(13), QStringLiteral("0"), &TForm1::Edit13KeyDown,
                      &TForm1::Edit13KeyPress);
  Edit14 = CreateEdit(GapFieldBounds(14), QStringLiteral("0"), &TForm1::Edit14KeyDown,
                      &TForm1::Edit14KeyPress);
  Edit15 = CreateEdit(GapFieldBounds(15), QStringLiteral("0"), &TForm1::Edit15KeyDown,
                      &TForm1::Edit15KeyPress);
  Edit16 = CreateEdit(GapFieldBounds(16), QStringLiteral("0"), &TForm1::Edit16KeyDown,
                      &TForm1::Edit16KeyPress);
  Edit17 = CreateEdit(GapFieldBounds(17), QStringLiteral("0"), &TForm1::Edit17KeyDown,
                      &TForm1::Edit17KeyPress);
  Edit18 = CreateEdit(GapFieldBounds(18), QStringLiteral("0"), &TForm1::Edit18KeyDown,
                      &TForm1::Edit18KeyPress);
  Edit19 = CreateEdit(GapFieldBounds(19), QStringLiteral("0"), &TForm1::Edit19KeyDown,
                      &TForm1::Edit19KeyPress);
  Edit20 = CreateEdit(GapFieldBounds(20), QStringLiteral("0"), &TForm1::Edit20KeyDown,
                      &TForm1::Edit20KeyPress);
  Edit21 = CreateEdit(GapFieldBounds(21), QStringLiteral("0"), &TForm1::Edit21KeyDown,
                      &TForm1::Edit21KeyPress);
  Edit22 = CreateEdit(GapFieldBounds(22), QStringLiteral("0"), &TForm1::Edit22KeyDown,
                      &TForm1::Edit22KeyPress);
  Edit23 = CreateEdit(GapFieldBounds(23), QStringLiteral("0"), &TForm1::Edit23KeyDown,
                      &TForm1::Edit23KeyPress);
  Edit24 = CreateEdit(GapFieldBounds(24), QStringLiteral("0"), &TForm1::Edit24KeyDown,
                      &TForm1::Edit24KeyPress);
  // The file name takes no part in the backspace bookkeeping, so it has no key-down handler.
  Edit25 = CreateEdit(QRect(424, 24, 121, 21), QStringLiteral("QTW.qvlobj"), nullptr,
                      &TForm1::Edit25KeyPress);
  Label13 = new TLabel(this, QPoint(456, 56), QStringLiteral("Dateiname"));
  // Replaces the inherited font for this label alone and measures it again.
  Label13->SetCaptionFont(LargeCaptionFont());
  // One pixel further right than the 40 px step would put it.
  Edit26 = CreateEdit(QRect(QPoint(865, GapFieldTop), GapFieldSize), QStringLiteral("0"),
                      &TForm1::Edit26KeyDown, &TForm1::Edit26KeyPress);
  // The runs of spaces place the words under the fields.
  Label14 = new TLabel(
      this, QPoint(16, 40),
      QStringLiteral(
          "Durchhang oberes Seil          Fahrdrahthöhe       Abstand der parallelen Tragseile"));
  Label1 = new TLabel(
      this, QPoint(40, 192),
      QStringLiteral(
          "Mast  -      1       -     2     -    3     -       4    -       5   -      6      -    "
          " 7     -      8     -     9     -     10   -     11   -      12   -     13   -      14  "
          " -     15   -     16    -     17   -    18    -     19    -     20   -    Mast"));
  // Kept for the life of the form, because it remembers the path confirmed last.
  SaveDialog1 = new TSaveDialog(this);
  Button2 =
      CreateButton(QRect(560, 56, 105, 25), QStringLiteral("festlegen ..."), &TForm1::Button2Click);
  Edit3 = CreateEdit(QRect(QPoint(176, 16), ParameterFieldSize), QStringLiteral("5,35"),
                     &TForm1::Edit3KeyDown, &TForm1::Edit3KeyPress);
  Edit1 = CreateEdit(QRect(QPoint(296, 16), ParameterFieldSize), QStringLiteral("2,4"),
                     &TForm1::Edit1KeyDown, &TForm1::Edit1KeyPress);

  // Not left to right: along the gaps, then the file name, and only then the two other
  // parameters.
  QWidget* previous = Edit2;
  // Each call puts one widget directly behind the one before it, so previous has to advance with
  // every step. Edit26 follows Edit24 here, as it is the last gap although its number comes after
  // the file name's.
  for (QWidget* next : std::initializer_list<QWidget*>{
           Button1, Edit5,  Edit6,  Edit7,  Edit8,  Edit9,   Edit10, Edit11, Edit12,
           Edit13,  Edit14, Edit15, Edit16, Edit17, Edit18,  Edit19, Edit20, Edit21,
           Edit22,  Edit23, Edit24, Edit26, Edit25, Button2, Edit3,  Edit1}) {
    setTabOrder(previous, next);
    previous = next;
  }
  // In the free room under the row of gaps; redrawn whenever a text it reads changes.
  Preview = new THeadspanPreview(this, QRect(16, 216, 904, 232));
  // Edit25 is left unconnected: a new file name does not redraw the preview.
  for (TEdit* edit : {Edit2, Edit3, Edit1}) {
    connect(edit, &QLineEdit::textChanged, this, &TForm1::UpdatePreview);
  }
  for (TEdit* edit : GapFields()) {
    connect(edit, &QLineEdit::textChanged, this, &TForm1::UpdatePreview);
  }
  // Draws the initial texts, for which no change signal arrives. It reads all the fields, so it
  // can run only once they exist.
  UpdatePreview();

  // Typing starts at the head of the tab order.
  Edit2->setFocus();
  // These are outer sizes. The preview reaches x = 920 and y = 448, which leaves 22 and 47 pixels
  // for the frame, title bar and the space around it.
  SetBounds(40, 153, 942, 495);
}

// Recomputes everything from the current texts instead of tracking which field changed.
void TForm1::UpdatePreview() {
  Preview->ShowInput(ReadInput());
}

// Binds a field to two member functions of the form. keyDown may be null, while keyPress must not
// be, as it is called without a check.
TEdit* TForm1::CreateEdit(QRect bounds, const QString& text, TKeyDownMethod keyDown,
                          TKeyPressMethod keyPress) {
  auto* edit = new TEdit(this, bounds, text);
  if (keyDown != nullptr) {
    // The key travels by reference through the lambda, so a handler's change reaches TEdit.
    edit->OnKeyDown = [this, keyDown](QObject* sender, int& key, TShiftState shift) {
      (this->*keyDown)(sender, key, shift);
    };
  }
  // Setting the character to null here is what makes TEdit drop it.
  edit->OnKeyPress = [this, keyPress](QObject* sender, char32_t& key) {
    (this->*keyPress)(sender, key);
  };
  return edit;
}

TButton* TForm1::CreateButton(QRect bounds, const QString& caption, TClickMethod click) {
  auto* button = new TButton(this, bounds, caption);
  // The member pointer is captured by value, since the parameter is gone by the time of a click.
  button->OnClick = [this, click](QObject* sender) { (this->*click)(sender); };
  return button;
}

// The gaps from left to right: index 0 is Edit5, 19 is Edit24 and 20 is Edit26. Edit25 holds the
// file name and is left out. The list has to fill all GapCount entries, because a missing one
// would be a null pointer that ReadInput and the constructor dereference.
std::array<TEdit*, GapCount> TForm1::GapFields() const {
  return {Edit5,  Edit6,  Edit7,  Edit8,  Edit9,  Edit10, Edit11, Edit12, Edit13, Edit14, Edit15,
          Edit16, Edit17, Edit18, Edit19, Edit20, Edit21, Edit22, Edit23, Edit24, Edit26};
}

// Copies the texts as typed, without checking or converting them; a half-typed number is passed on
// as it stands. The field numbers do not follow the meaning: Edit2 is the sag, Edit3 the contact
// wire height and Edit1 the wire distance.
THeadspanInput TForm1::ReadInput() const {
  THeadspanInput input;
  input.SagText = Edit2->text().toStdString();
  input.ContactWireHeightText = Edit3->text().toStdString();
  input.WireDistanceText = Edit1->text().toStdString();
  const auto gaps = GapFields();
  // GapTexts takes the same order as GapFields, so index k means the same gap in both.
  for (std::size_t k = 0; k < gaps.size(); ++k) {
    input.GapTexts[k] = gaps[k]->text().toStdString();
  }
  input.FileNameText = Edit25->text().toStdString();
  return input;
}

// Returns only after the user has closed the box, since it is modal.
void TForm1::ShowNotice(const std::string& text) {
  ShowMessageBox(text);
}

// Counts gaps from 1: index 1 is Edit5 and 21 is Edit26. Index 0 becomes a huge unsigned value,
// for which at() throws. The text bypasses the keystroke filters, but a real change still redraws
// the preview through textChanged.
void TForm1::SetGapText(int index, const std::string& text) {
  GapFields().at(static_cast<std::size_t>(index - 1))->setText(QString::fromStdString(text));
}

// Reacts to a change of the locale while the window is open.
void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    // Refreshed before the preview, so that the preview is computed after the new separator is in
    // place.
    RefreshDecimalSeparator();
    UpdatePreview();
  }
  // Qt's own handling has to run for every kind of change, including this one.
  TForm::changeEvent(event);
}

void TForm1::Button1Click(QObject*) {
  // A copy taken at the click: fields changed during the run do not alter this input.
  THeadspanInput input = ReadInput();
  // The form goes along as the run's counterpart. An exception from here ends in the error box, as
  // TButton calls this through InvokeHandler.
  GenerateHeadspan(input, *this);
}

// On cancel the field keeps its text. The dialog is not given what was typed in Edit25; it reopens
// at its own last path.
void TForm1::Button2Click(QObject*) {
  if (SaveDialog1->Execute()) {
    // The field, not the dialog, is what ReadInput uses, so the path can still be edited
    // afterwards.
    Edit25->setText(SaveDialog1->FileName());
  }
}

// First of the decimal handler pairs. The key code is ignored and left unchanged, so these
// handlers never cancel a key's editing action; rejecting a character is left to the KeyPress
// half.
void TForm1::Edit2KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
// Key is a reference into TEdit's filter loop, so what DecimalKeyPress writes there is what the
// field receives.
void TForm1::Edit2KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
// Typing "4" in Edit5 comes here first, then to Edit5KeyPress, and finally to UpdatePreview once
// the text has changed.
void TForm1::Edit5KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit5KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit6KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit6KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit7KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit7KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit8KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit8KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit9KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit9KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit10KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
// Uses AlwaysClear, as Edit1 does, where the other decimal fields use ClearOnDrop. Merging the
// handlers into one would lose this difference.
void TForm1::Edit10KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::AlwaysClear);
}
void TForm1::Edit11KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit11KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit12KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit12KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit13KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit13KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit14KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit14KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit15KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit15KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit16KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit16KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit17KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit17KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit18KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit18KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit19KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit19KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit20KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit20KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit21KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit21KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit22KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit22KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit23KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit23KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit24KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit24KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
// A file name follows its own character rule and leaves BackspaceFlag untouched.
void TForm1::Edit25KeyPress(QObject*, char32_t& Key) {
  FileNameKeyPress(Key);
}
// Belongs to the last gap, the one before the right mast, and behaves like the gap fields before
// it.
void TForm1::Edit26KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit26KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
// The contact wire height shares the flag and filter with the gaps.
void TForm1::Edit3KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
void TForm1::Edit3KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
}
void TForm1::Edit1KeyDown(QObject*, int&, TShiftState) {
  DecimalKeyDown(BackspaceFlag);
}
// The second field with AlwaysClear, after Edit10.
void TForm1::Edit1KeyPress(QObject*, char32_t& Key) {
  DecimalKeyPress(Key, BackspaceFlag, TDecimalFilterForm::AlwaysClear);
}

}  // namespace drahtolin
