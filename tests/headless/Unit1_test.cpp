// The main form's behaviour on the headless backend: the keystroke filters of every field,
// "Erstelle!" with its file, notices and error box, and the save dialog. Links no toolkit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "arith/Exception.h"
#include "generator/DecimalSeparator.h"
#include "headless/HeadlessBackend.h"
#include "mainform/Unit1.h"
#include "tests/objectfile/ObjectFileTestSupport.h"

namespace drahtolin {
namespace {

using headless::THeadlessBackend;
using TKind = THeadlessBackend::TShownBox::TKind;
using ::testing::ElementsAre;
using ::testing::Field;
using testsupport::ReadBytes;
using testsupport::TTempDir;

const std::filesystem::path GoldenDir = DRAHTOLIN_GOLDEN_DIR;

class FormTest : public ::testing::Test {
 protected:
  // The separator in force when the form is made: German regional settings unless a test
  // names another.
  virtual char Separator() const { return ','; }
  void SetUp() override {
    SetDecimalSeparator(Separator());
    BackspaceFlag = false;
    application_.Title = "Drahtolin";
    application_.OnSettingsChange = [] { AdoptRegionalSettings(); };
    application_.CreateForm(Form1);
    form_ = Form1;
    form_->Show();
  }
  void TearDown() override { Form1 = nullptr; }

  TEdit* EditNamed(const std::string& name) const {
    for (TControl* control : form_->TabOrder()) {
      if (control->Name() == name) {
        return dynamic_cast<TEdit*>(control);
      }
    }
    return nullptr;
  }
  void SetGaps(const std::vector<std::string>& gaps) {
    for (std::size_t k = 0; k < gaps.size(); ++k) {
      form_->GapFields()[k]->SetText(gaps[k]);
    }
  }
  std::vector<std::string> GapTexts() const {
    std::vector<std::string> texts;
    for (const TEdit* field : form_->GapFields()) {
      texts.push_back(field->Text());
    }
    return texts;
  }
  // Empties the field as a user would: select all, then backspace.
  void Clear(TEdit& edit) {
    edit.SelectAll();
    backend_.Type(edit, U"\b");
  }

  THeadlessBackend backend_;
  TApplication application_{backend_};
  TForm1* form_ = nullptr;
  TTempDir folder_;
};

// Every numeric field in its form, and the file-name field.
struct TFieldCase {
  const char* Name;
  bool AlwaysClear;
  friend void PrintTo(const TFieldCase& field, std::ostream* out) { *out << field.Name; }
};

const TFieldCase NumericFields[] = {
    {"Edit1", true},   {"Edit2", false},  {"Edit3", false},  {"Edit5", false},  {"Edit6", false},
    {"Edit7", false},  {"Edit8", false},  {"Edit9", false},  {"Edit10", true},  {"Edit11", false},
    {"Edit12", false}, {"Edit13", false}, {"Edit14", false}, {"Edit15", false}, {"Edit16", false},
    {"Edit17", false}, {"Edit18", false}, {"Edit19", false}, {"Edit20", false}, {"Edit21", false},
    {"Edit22", false}, {"Edit23", false}, {"Edit24", false}, {"Edit26", false},
};

// A field under one of the two separators a keyboard offers.
using TFieldUnderSeparator = std::tuple<TFieldCase, char>;

class NumericFieldTest : public FormTest,
                         public ::testing::WithParamInterface<TFieldUnderSeparator> {
 protected:
  char Separator() const override { return std::get<1>(GetParam()); }
  const TFieldCase& Field() const { return std::get<0>(GetParam()); }
  // A text written with "," as it reads under the separator of the case.
  std::string UnderSeparator(std::string text) const {
    std::replace(text.begin(), text.end(), ',', Separator());
    return text;
  }
};

// Typed keystroke by keystroke into a field that holds "1": what the field holds afterwards.
// A typed "." and a typed "," both give the separator in force.
TEST_P(NumericFieldTest, FiltersEachTypedCharacter) {
  TEdit* edit = EditNamed(Field().Name);
  ASSERT_NE(edit, nullptr);
  struct TTyped {
    std::u32string Keys;
    std::string After;
  };
  for (const TTyped& typed : {
           TTyped{U".", "1,"},
           TTyped{U",", "1,"},
           TTyped{U"7", "17"},
           TTyped{U"x", "1"},
           TTyped{U"E", "1"},
           TTyped{U"-", "1"},
           TTyped{U" ", "1"},
           TTyped{U"\r", "1"},
           TTyped{U"\x1b", "1"},
           TTyped{U"\b", ""},
           TTyped{U"4.75", "14,75"},
           TTyped{U"4,7.5", "14,7,5"},
       }) {
    edit->SetText("1");
    backend_.Type(*edit, typed.Keys);
    EXPECT_EQ(edit->Text(), UnderSeparator(typed.After)) << Field().Name;
  }
  // Ctrl+V delivers 0x16, which the filter drops before the field could paste.
  backend_.Clipboard = "99";
  edit->SetText("1");
  backend_.Keystroke(*edit, 'V', TShiftFlag::Ctrl, U"\x16");
  EXPECT_EQ(edit->Text(), "1");
  // Pasted through the context menu, text is not filtered.
  backend_.Paste(*edit, "ab");
  EXPECT_EQ(edit->Text(), "1ab");
}

// A backspace sets the shared flag; a character that then arrives with no key-down before it
// shows the field's form: always-clear judges it, clear-on-drop lets it through.
TEST_P(NumericFieldTest, FormShowsForACharacterWithoutKeyDown) {
  TEdit* edit = EditNamed(Field().Name);
  ASSERT_NE(edit, nullptr);
  edit->SetText("12");
  backend_.Type(*edit, U"\b");
  backend_.SendCharacter(*edit, U'x');
  EXPECT_EQ(edit->Text(), Field().AlwaysClear ? "1" : "1x");
  EXPECT_EQ(BackspaceFlag, !Field().AlwaysClear);
  // The next key-down clears the flag, whatever the form.
  backend_.Type(*edit, U"y");
  EXPECT_FALSE(BackspaceFlag);
  EXPECT_EQ(edit->Text(), Field().AlwaysClear ? "1" : "1x");
}

INSTANTIATE_TEST_SUITE_P(AllNumericFields, NumericFieldTest,
                         ::testing::Combine(::testing::ValuesIn(NumericFields),
                                            ::testing::Values(',', '.')),
                         [](const auto& testInfo) {
                           return std::string(std::get<0>(testInfo.param).Name) +
                                  (std::get<1>(testInfo.param) == ',' ? "_Comma" : "_Period");
                         });

// One flag serves all numeric fields: a backspace in one lets an unannounced character through
// in another clear-on-drop field, until a keystroke there clears it.
TEST_F(FormTest, BackspaceFlagIsSharedAcrossFields) {
  backend_.Type(*form_->Edit2, U"\b");
  backend_.SendCharacter(*form_->Edit3, U'q');
  EXPECT_EQ(form_->Edit3->Text(), "5,35q");
  backend_.Type(*form_->Edit5, U"q");
  EXPECT_EQ(form_->Edit5->Text(), "0");
  backend_.SendCharacter(*form_->Edit3, U'q');
  EXPECT_EQ(form_->Edit3->Text(), "5,35q");
}

TEST_F(FormTest, FileNameFieldDropsTheNineForbiddenCharactersOnly) {
  TEdit* edit = form_->Edit25;
  edit->SetText("");
  backend_.Type(*edit, U"C:\\Daten\\a?b");
  EXPECT_EQ(edit->Text(), "CDatenab");
  edit->SetText("");
  backend_.Type(*edit, U"/|\"*<>ä ö.-,");
  EXPECT_EQ(edit->Text(), "ä ö.-,");
  backend_.Type(*edit, U"\b");
  EXPECT_EQ(edit->Text(), "ä ö.-");
  // The file-name field leaves the numeric fields' flag alone.
  BackspaceFlag = true;
  backend_.Type(*edit, U"x");
  EXPECT_TRUE(BackspaceFlag);
}

TEST_F(FormTest, ErstelleWritesTheGoldenFiles) {
  struct TGolden {
    std::vector<std::string> Gaps;
    const char* File;
  };
  for (const TGolden& golden :
       {TGolden{{"10"}, "SingleGap10.qvlobj"}, TGolden{{"5", "10", "5"}, "Gaps5_10_5.qvlobj"}}) {
    SetGaps(golden.Gaps);
    const std::string target = folder_.File(golden.File);
    form_->Edit25->SetText(target);
    backend_.Press(*form_->Button1);
    EXPECT_TRUE(backend_.Boxes.empty());
    const std::string expected = ReadBytes(GoldenDir / golden.File);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ReadBytes(target), expected) << golden.File;
  }
}

// A name ending in .glb or .obj, in either case, writes that format instead of the object
// file; a name that only holds one of them is an object file's.
TEST_F(FormTest, ErstelleWritesTheFormatTheNameEndsIn) {
  SetGaps({"5", "10", "5"});
  const struct {
    const char* Name;
    const char* Begins;
    const char* Beside;
  } cases[] = {{"a.glb", "glTF", nullptr},
               {"b.OBJ", "# Drahtolin ", "b.mtl"},
               {"c.glb.qvlobj", "<?xml", nullptr},
               {"d.obj.x", "<?xml", nullptr}};
  for (const auto& c : cases) {
    const std::string target = folder_.File(c.Name);
    form_->Edit25->SetText(target);
    backend_.Press(*form_->Button1);
    EXPECT_TRUE(backend_.Boxes.empty()) << c.Name;
    EXPECT_EQ(ReadBytes(target).rfind(c.Begins, 0), 0u) << c.Name;
    if (c.Beside != nullptr) {
      EXPECT_TRUE(std::filesystem::exists(folder_.File(c.Beside))) << c.Name;
    }
  }
  EXPECT_EQ(ReadBytes(folder_.File("c.glb.qvlobj")), ReadBytes(GoldenDir / "Gaps5_10_5.qvlobj"));
}

// Typed as a user types: the sag "3.7a5" becomes "3,75", and the file follows the fields.
TEST_F(FormTest, TypedTextsReachTheRun) {
  Clear(*form_->Edit2);
  backend_.Type(*form_->Edit2, U"3.7a5");
  EXPECT_EQ(form_->Edit2->Text(), "3,75");
  Clear(*form_->Edit5);
  backend_.Type(*form_->Edit5, U"10");
  Clear(*form_->Edit25);
  backend_.Paste(*form_->Edit25, folder_.File("a.qvlobj"));
  backend_.Press(*form_->Button1);
  const std::string written = ReadBytes(folder_.File("a.qvlobj"));
  // The span wire's upper edge at the left mast: H + S + 0.1 = 7,75 + 3,75 + 0,1.
  EXPECT_NE(written.find("Vekt=\"-5.00000000000000E+0000; 1.16000000000000E+0001;0\""),
            std::string::npos);
}

struct TNoticeCase {
  const char* What;
  std::string Sag;
  std::vector<std::string> Gaps;
  std::string FileName;
  const char* Notice;
  friend void PrintTo(const TNoticeCase& c, std::ostream* out) { *out << c.What; }
};

class NoticeTest : public FormTest, public ::testing::WithParamInterface<TNoticeCase> {};

TEST_P(NoticeTest, ShowsItsNoticeAndTouchesNoFile) {
  const TNoticeCase& c = GetParam();
  form_->Edit2->SetText(c.Sag);
  SetGaps(c.Gaps);
  form_->Edit25->SetText(c.FileName.empty() ? "" : folder_.File(c.FileName));
  backend_.Press(*form_->Button1);
  ASSERT_EQ(backend_.Boxes.size(), 1u);
  EXPECT_EQ(backend_.Boxes[0].Kind, TKind::Message);
  EXPECT_EQ(backend_.Boxes[0].Caption, "Drahtolin");
  EXPECT_EQ(backend_.Boxes[0].Text, c.Notice);
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
  // The box is what is heard: no file is announced as written.
  EXPECT_TRUE(backend_.Announcements.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryNotice, NoticeTest,
    ::testing::Values(
        TNoticeCase{"NoFileName", "4,2", {"4,5"}, "", "Du solltest einen Dateinamen eingeben"},
        TNoticeCase{"EmptySag", "", {"4,5"}, "a.qvlobj", "Bitte Eingabe machen!"},
        TNoticeCase{"EmptyGap", "4,2", {"4,5", ""}, "a.qvlobj", "Bitte Eingabe machen!"},
        TNoticeCase{"ZeroSag", "0,0", {"4,5"}, "a.qvlobj", "Hier darf keine Null stehen!"},
        TNoticeCase{"ZeroSpan", "4,2", {"0"}, "a.qvlobj", "Bitte Gleisabstände eingeben!"}),
    [](const auto& testInfo) { return std::string(testInfo.param.What); });

TEST_F(FormTest, NormalisedGapsShowInTheGapFields) {
  SetGaps({"4,5", "0", "3", "x"});
  form_->Edit25->SetText(folder_.File("a.qvlobj"));
  backend_.Press(*form_->Button1);
  std::vector<std::string> expected(GapCount, "0");
  expected[0] = "4,5";
  EXPECT_EQ(GapTexts(), expected);
  form_->SetGapText(GapCount, "7");
  EXPECT_EQ(form_->Edit26->Text(), "7");
}

// The default error box: the error's message with a period after a letter or digit, none
// after ".", "!" or a quote; the window's texts stay as they were.
TEST_F(FormTest, ErrorsShowInTheDefaultErrorBoxWithThePeriodRule) {
  SetGaps({"4,5"});
  form_->Edit3->SetText("1,2,3");
  backend_.Press(*form_->Button1);
  form_->Edit3->SetText("5,35");
  form_->Edit25->SetText(folder_.File("fehlt/a.qvlobj"));
  backend_.Press(*form_->Button1);
  const auto throwing = [](const char* message) {
    return [message](TControl*) { throw Exception(message); };
  };
  form_->Button2->OnClick = throwing("Schon zu Ende.");
  backend_.Press(*form_->Button2);
  form_->Button2->OnClick = throwing("Halt!");
  backend_.Press(*form_->Button2);
  form_->Button2->OnClick = throwing("Gleitkommaüberlauf");
  backend_.Press(*form_->Button2);
  EXPECT_THAT(backend_.Boxes,
              ElementsAre(Field(&THeadlessBackend::TShownBox::Text,
                                "'1,2,3' ist kein gültiger Gleitkommawert."),
                          Field(&THeadlessBackend::TShownBox::Text, "Ungültiger Dateiname."),
                          Field(&THeadlessBackend::TShownBox::Text, "Schon zu Ende."),
                          Field(&THeadlessBackend::TShownBox::Text, "Halt!"),
                          Field(&THeadlessBackend::TShownBox::Text, "Gleitkommaüberlauf.")));
  for (const auto& box : backend_.Boxes) {
    EXPECT_EQ(box.Kind, TKind::Error);
    EXPECT_EQ(box.Caption, "Drahtolin");
  }
  EXPECT_EQ(form_->Edit3->Text(), "5,35");
}

TEST_F(FormTest, SaveDialogConfirmedCancelledAndRemembered) {
  backend_.SaveDialogAnswers = {std::nullopt, "C:\\Daten\\Quertrag.qvlobj", std::nullopt,
                                "/tmp/b.qvlobj"};
  const std::string before = form_->Edit25->Text();
  backend_.Press(*form_->Button2);  // cancelled on first use
  EXPECT_EQ(form_->Edit25->Text(), before);
  backend_.Press(*form_->Button2);  // confirmed: the path goes in unfiltered
  EXPECT_EQ(form_->Edit25->Text(), "C:\\Daten\\Quertrag.qvlobj");
  form_->Edit25->SetText("anders.qvlobj");
  backend_.Press(*form_->Button2);  // cancelled
  EXPECT_EQ(form_->Edit25->Text(), "anders.qvlobj");
  backend_.Press(*form_->Button2);
  EXPECT_EQ(form_->Edit25->Text(), "/tmp/b.qvlobj");

  using TShown = THeadlessBackend::TShownSaveDialog;
  EXPECT_THAT(backend_.SaveDialogs,
              ElementsAre(Field(&TShown::OpenedWith, ""), Field(&TShown::OpenedWith, ""),
                          Field(&TShown::OpenedWith, "C:\\Daten\\Quertrag.qvlobj"),
                          Field(&TShown::OpenedWith, "C:\\Daten\\Quertrag.qvlobj")));
  const TSaveDialogSettings& settings = backend_.SaveDialogs.front().Settings;
  EXPECT_EQ(settings.FilterLabel, "*.qvlobj");
  EXPECT_EQ(settings.FilterPattern, "*.qvlobj");
  EXPECT_EQ(settings.DefaultExt, "qvlobj");
  EXPECT_EQ(settings.MoreFilters,
            (std::vector<TSaveDialogFilter>{{"glTF-Binärdatei (*.glb)", "*.glb"},
                                            {"Wavefront OBJ (*.obj)", "*.obj"}}));
  EXPECT_TRUE(settings.HideReadOnly);
  EXPECT_TRUE(settings.EnableSizing);
  EXPECT_FALSE(settings.ShowPlacesBar);
  EXPECT_FALSE(settings.OverwritePrompt);
  EXPECT_TRUE(backend_.Boxes.empty());
}

TEST_F(FormTest, StartsWithTheDesignedWindow) {
  EXPECT_EQ(form_->Caption(), "Drahtolinbau");
  EXPECT_EQ(form_->Bounds(), (TBounds{40, 153, 942, 495}));
  EXPECT_EQ(form_->Font(), (TFont{"MS Sans Serif", 8}));
  ASSERT_NE(form_->Label13->OwnFont(), nullptr);
  EXPECT_EQ(*form_->Label13->OwnFont(), (TFont{"MS Sans Serif", 12}));
  EXPECT_EQ(backend_.FocusedControl(*form_), form_->Edit2);
  std::vector<std::string> order;
  for (TControl* control : form_->TabOrder()) {
    order.push_back(control->Name());
  }
  EXPECT_THAT(order,
              ElementsAre("Edit2", "Button1", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10",
                          "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17",
                          "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23", "Edit24",
                          "Edit26", "Edit25", "Button2", "Edit3", "Edit1"));
  backend_.PressTab(*form_);
  EXPECT_EQ(backend_.FocusedControl(*form_), form_->Button1);
  EXPECT_EQ(form_->Edit26->Bounds(), (TBounds{865, 160, 25, 21}));
}

// Enter in a field presses no button: nothing runs, nothing is shown.
TEST_F(FormTest, EnterInAFieldRunsNothing) {
  SetGaps({"4,5"});
  form_->Edit25->SetText(folder_.File("a.qvlobj"));
  for (TEdit* edit : {form_->Edit2, form_->Edit5, form_->Edit25}) {
    backend_.Keystroke(*edit, vk::Return, {}, U"\r");
  }
  EXPECT_TRUE(backend_.Boxes.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

// The drawing follows the texts, with its dimensions; where a run would stop, it shows that
// run's message, dark enough to read.
TEST_F(FormTest, DrawingFollowsTheTexts) {
  const headless::TRecordingCanvas stopped = backend_.Paint(*form_->Preview);
  EXPECT_THAT(stopped.Texts(), ElementsAre("Vorschau: Bitte Gleisabstände eingeben!"));
  for (const auto& stroke : stopped.Strokes) {
    if (stroke.Kind == headless::TRecordingCanvas::TStroke::TKind::Text) {
      EXPECT_LT(stroke.TextColor.Red + stroke.TextColor.Green + stroke.TextColor.Blue, 3 * 128);
    }
  }
  backend_.Type(*form_->Edit5, U"\b4.5");
  EXPECT_EQ(form_->Edit5->Text(), "4,5");
  EXPECT_TRUE(form_->Drawing().HasOutline);
  EXPECT_THAT(
      backend_.Paint(*form_->Preview).Texts(),
      ElementsAre("Vorschau: kein Gleis", "4,50 m", "Spannweite 4,50 m", "Fahrdrahthöhe 5,35 m",
                  "Höhe oberes Richtseil 7,75 m", "Durchhang 4,20 m"));
}

// A long message wraps over the drawing's room, within its width, and reads to its end.
TEST_F(FormTest, LongMessageWrapsInsideTheDrawing) {
  const std::string letters(400, 'x');
  form_->Edit3->SetText(letters);
  const double width = form_->Preview->Bounds().Width;
  const headless::TRecordingCanvas canvas = backend_.Paint(*form_->Preview);
  // Measures in the font the message was drawn in, the last one set.
  headless::TRecordingCanvas measure = canvas;
  std::string shown;
  for (const auto& stroke : canvas.Strokes) {
    if (stroke.Kind == headless::TRecordingCanvas::TStroke::TKind::Text) {
      shown += stroke.Text;
      const double right = stroke.Points[0].X + measure.TextExtent(stroke.Text).Width;
      EXPECT_LE(right, width) << stroke.Text;
    }
  }
  EXPECT_GT(canvas.Texts().size(), 1u);
  EXPECT_EQ(shown, "Vorschau: '" + letters + "' ist kein gültiger Gleitkommawert");
}

// The system's notice of changed regional settings: the separator is read again and the
// drawing follows it at once, with no text changed.
TEST_F(FormTest, SettingsNoticeReadsTheSeparatorAgainAndRedraws) {
  const char regional = RefreshDecimalSeparator();
  SetDecimalSeparator(regional == ',' ? '.' : ',');
  form_->Edit2->SetText("4");
  form_->Edit3->SetText("5");
  form_->Edit1->SetText("2");
  SetGaps({"4", std::string("4") + regional + "5"});
  EXPECT_FALSE(form_->Drawing().HasOutline);
  application_.SettingsChanged();
  EXPECT_EQ(DecimalSeparator(), regional);
  EXPECT_TRUE(form_->Drawing().HasOutline) << form_->Drawing().Caption;
  EXPECT_EQ(form_->Edit6->Text(), std::string("4") + regional + "5");
  EXPECT_TRUE(backend_.Boxes.empty());
}

// The form made under either separator: its defaults read under it, typed gaps follow it,
// and a run with the defaults writes the golden file. The window's error message stays the
// plain one, with no hint about the command line.
struct TSeparatorCase {
  char Separator;
  const char* Sag;
  const char* ContactWireHeight;
  const char* WireDistance;
  const char* OtherGap;  // a gap with the other separator, pasted
  friend void PrintTo(const TSeparatorCase& c, std::ostream* out) { *out << c.Separator; }
};

class SeparatorTest : public FormTest, public ::testing::WithParamInterface<TSeparatorCase> {
 protected:
  char Separator() const override { return GetParam().Separator; }
};

TEST_P(SeparatorTest, DefaultsReadAndTypedGapsWriteTheGoldenFile) {
  const TSeparatorCase& c = GetParam();
  EXPECT_EQ(form_->Edit2->Text(), c.Sag);
  EXPECT_EQ(form_->Edit3->Text(), c.ContactWireHeight);
  EXPECT_EQ(form_->Edit1->Text(), c.WireDistance);
  // Typed as a user types, one gap with each key.
  Clear(*form_->Edit5);
  backend_.Type(*form_->Edit5, U"4.5");
  Clear(*form_->Edit6);
  backend_.Type(*form_->Edit6, U"4,5");
  EXPECT_EQ(form_->Edit5->Text(), form_->Edit6->Text());
  const std::string target = folder_.File("Gaps4,5_4,5.qvlobj");
  form_->Edit25->SetText(target);
  backend_.Press(*form_->Button1);
  EXPECT_TRUE(backend_.Boxes.empty());
  EXPECT_EQ(ReadBytes(target), ReadBytes(GoldenDir / "Gaps4,5_4,5.qvlobj"));

  form_->Edit6->SetText(c.OtherGap);
  backend_.Press(*form_->Button1);
  ASSERT_EQ(backend_.Boxes.size(), 1u);
  EXPECT_EQ(backend_.Boxes[0].Kind, TKind::Error);
  EXPECT_EQ(backend_.Boxes[0].Text,
            std::string("'") + c.OtherGap + "' ist kein gültiger Gleitkommawert.");
}

// The notice of changed settings changes no text, neither a default nor a typed one; what is
// typed afterwards follows the separator now in force.
TEST_P(SeparatorTest, SettingsNoticeKeepsEveryText) {
  const TSeparatorCase& c = GetParam();
  backend_.Type(*form_->Edit5, U"\b4.5");
  const std::string typed = form_->Edit5->Text();
  EXPECT_EQ(typed, std::string("4") + c.Separator + "5");
  const char regional = RefreshDecimalSeparator();
  SetDecimalSeparator(c.Separator);
  application_.SettingsChanged();
  EXPECT_EQ(DecimalSeparator(), regional);
  EXPECT_EQ(form_->Edit2->Text(), c.Sag);
  EXPECT_EQ(form_->Edit3->Text(), c.ContactWireHeight);
  EXPECT_EQ(form_->Edit1->Text(), c.WireDistance);
  EXPECT_EQ(form_->Edit5->Text(), typed);
  Clear(*form_->Edit6);
  backend_.Type(*form_->Edit6, U"1.5");
  EXPECT_EQ(form_->Edit6->Text(), std::string("1") + regional + "5");
  EXPECT_TRUE(backend_.Boxes.empty());
}

// The numeric fields name the separator they are read with, the one in force, also after the
// system announced new settings.
TEST_P(SeparatorTest, FieldDescriptionsNameTheSeparatorInForce) {
  const auto numericFields = [this] {
    std::vector<TEdit*> fields{form_->Edit2, form_->Edit3, form_->Edit1};
    for (TEdit* gap : form_->GapFields()) {
      fields.push_back(gap);
    }
    return fields;
  };
  // Said as a word: speech leaves a lone "," or "." silent.
  const auto said = [](char separator) {
    return std::string("Meter, Dezimaltrennzeichen ") + (separator == ',' ? "Komma" : "Punkt");
  };
  for (const TEdit* field : numericFields()) {
    EXPECT_EQ(backend_.AccessibleTextOf(*field).Description, said(GetParam().Separator))
        << field->Name();
  }
  const char regional = RefreshDecimalSeparator();
  SetDecimalSeparator(GetParam().Separator);
  application_.SettingsChanged();
  for (const TEdit* field : numericFields()) {
    EXPECT_EQ(backend_.AccessibleTextOf(*field).Description, said(regional)) << field->Name();
  }
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, SeparatorTest,
                         ::testing::Values(TSeparatorCase{',', "4,2", "5,35", "2,4", "4.5"},
                                           TSeparatorCase{'.', "4.2", "5.35", "2.4", "4,5"}),
                         [](const auto& testInfo) {
                           return std::string(testInfo.param.Separator == ',' ? "Comma" : "Period");
                         });

// What a screen reader hears of each control: the name that says what the field is, which
// one caption gives three fields and another all 21 gaps, and its unit and separator.
TEST_F(FormTest, EveryControlHasItsAccessibleNameAndDescription) {
  struct TNamed {
    const TControl* Control;
    std::string Name;
    std::string Description;
  };
  const std::string metres = "Meter, Dezimaltrennzeichen Komma";
  std::vector<TNamed> expected{
      {form_->Edit2, "Durchhang oberes Seil", metres},
      {form_->Button1, "Erstelle", "Schreibt die Objektdatei"},
      {form_->Edit5, "Abstand 1 von Mast bis Gleis 1", metres},
      {form_->Edit6, "Abstand 2 von Gleis 1 bis Gleis 2", metres},
      {form_->Edit7, "Abstand 3 von Gleis 2 bis Gleis 3", metres},
      {form_->Edit8, "Abstand 4 von Gleis 3 bis Gleis 4", metres},
      {form_->Edit9, "Abstand 5 von Gleis 4 bis Gleis 5", metres},
      {form_->Edit10, "Abstand 6 von Gleis 5 bis Gleis 6", metres},
      {form_->Edit11, "Abstand 7 von Gleis 6 bis Gleis 7", metres},
      {form_->Edit12, "Abstand 8 von Gleis 7 bis Gleis 8", metres},
      {form_->Edit13, "Abstand 9 von Gleis 8 bis Gleis 9", metres},
      {form_->Edit14, "Abstand 10 von Gleis 9 bis Gleis 10", metres},
      {form_->Edit15, "Abstand 11 von Gleis 10 bis Gleis 11", metres},
      {form_->Edit16, "Abstand 12 von Gleis 11 bis Gleis 12", metres},
      {form_->Edit17, "Abstand 13 von Gleis 12 bis Gleis 13", metres},
      {form_->Edit18, "Abstand 14 von Gleis 13 bis Gleis 14", metres},
      {form_->Edit19, "Abstand 15 von Gleis 14 bis Gleis 15", metres},
      {form_->Edit20, "Abstand 16 von Gleis 15 bis Gleis 16", metres},
      {form_->Edit21, "Abstand 17 von Gleis 16 bis Gleis 17", metres},
      {form_->Edit22, "Abstand 18 von Gleis 17 bis Gleis 18", metres},
      {form_->Edit23, "Abstand 19 von Gleis 18 bis Gleis 19", metres},
      {form_->Edit24, "Abstand 20 von Gleis 19 bis Gleis 20", metres},
      {form_->Edit26, "Abstand 21 von Gleis 20 bis Mast", metres},
      {form_->Edit25, "Dateiname", "Name oder Pfad der Objektdatei"},
      {form_->Button2, "festlegen", "Dateinamen im Speicherdialog wählen"},
      {form_->Edit3, "Fahrdrahthöhe", metres},
      {form_->Edit1, "Abstand der parallelen Tragseile", metres},
      {form_->Preview, "Vorschau", "Bitte Gleisabstände eingeben!"},
  };
  // Every tab stop is in the table, in tab order, then the drawing.
  ASSERT_EQ(form_->TabOrder().size() + 1, expected.size());
  for (std::size_t i = 0; i < form_->TabOrder().size(); ++i) {
    EXPECT_EQ(form_->TabOrder()[i], expected[i].Control) << i;
  }
  for (const TNamed& named : expected) {
    // The backend heard what the control holds.
    const auto heard = backend_.AccessibleTextOf(*named.Control);
    EXPECT_EQ(heard.Name, named.Name) << named.Control->Name();
    EXPECT_EQ(heard.Description, named.Description) << named.Control->Name();
    EXPECT_EQ(named.Control->AccessibleName(), named.Name);
    EXPECT_EQ(named.Control->AccessibleDescription(), named.Description);
  }
  // The screen shows what it showed before: the captions and the field texts as designed.
  EXPECT_EQ(form_->Label13->Caption(), "Dateiname");
  EXPECT_EQ(form_->Edit5->Text(), "0");
}

// The drawing said in words, following the texts as the picture does: the tracks, the span,
// every gap, the heights and the sag, or the message the picture shows instead.
struct TDescriptionCase {
  const char* What;
  std::vector<std::string> Gaps;
  std::string ContactWireHeight;
  std::string Description;
  friend void PrintTo(const TDescriptionCase& c, std::ostream* out) { *out << c.What; }
};

class DrawingDescriptionTest : public FormTest,
                               public ::testing::WithParamInterface<TDescriptionCase> {};

TEST_P(DrawingDescriptionTest, SaysWhatThePictureShows) {
  const TDescriptionCase& c = GetParam();
  // From a drawing that shows something else, so that a description left behind shows.
  SetGaps({"7"});
  form_->Edit3->SetText(c.ContactWireHeight);
  SetGaps(c.Gaps);
  EXPECT_EQ(backend_.AccessibleTextOf(*form_->Preview).Description, c.Description);
  EXPECT_EQ(backend_.AccessibleTextOf(*form_->Preview).Name, "Vorschau");
}

std::vector<std::string> TwentyOneGaps() {
  std::vector<std::string> gaps;
  for (int k = 1; k <= 21; ++k) {
    gaps.push_back(std::to_string(k));
  }
  return gaps;
}

INSTANTIATE_TEST_SUITE_P(
    GapCountsAndAMessage, DrawingDescriptionTest,
    ::testing::Values(
        TDescriptionCase{"NoGap", {"0"}, "5,35", "Bitte Gleisabstände eingeben!"},
        TDescriptionCase{"OneGap",
                         {"4,5", "0"},
                         "5,35",
                         "kein Gleis, Spannweite 4,50 m, Abstand 4,50 m, Fahrdrahthöhe 5,35 m, "
                         "Höhe oberes Richtseil 7,75 m, Durchhang 4,20 m"},
        TDescriptionCase{"ThreeGaps",
                         {"4,5", "9", "4,25", "0"},
                         "6",
                         "2 Gleise, Spannweite 17,75 m, Abstände 4,50 m, 9,00 m, 4,25 m, "
                         "Fahrdrahthöhe 6,00 m, Höhe oberes Richtseil 8,40 m, Durchhang 4,20 m"},
        TDescriptionCase{"TwentyOneGaps", TwentyOneGaps(), "5,35",
                         "20 Gleise, Spannweite 231,00 m, Abstände 1,00 m, 2,00 m, 3,00 m, "
                         "4,00 m, 5,00 m, 6,00 m, 7,00 m, 8,00 m, 9,00 m, 10,00 m, 11,00 m, "
                         "12,00 m, 13,00 m, 14,00 m, 15,00 m, 16,00 m, 17,00 m, 18,00 m, 19,00 m, "
                         "20,00 m, 21,00 m, Fahrdrahthöhe 5,35 m, Höhe oberes Richtseil 7,75 m, "
                         "Durchhang 4,20 m. Hinweis: Gleisabstand zwischen Gleis 1 und Gleis 2 "
                         "ist 2,00 m, weniger als 4,00 m. Hinweis: Gleisabstand zwischen Gleis 2 "
                         "und Gleis 3 ist 3,00 m, weniger als 4,00 m"},
        TDescriptionCase{"Message", {"4,5"}, "1,2,3", "'1,2,3' ist kein gültiger Gleitkommawert"}),
    [](const auto& testInfo) { return std::string(testInfo.param.What); });

// A run that wrote its file shows nothing, and a screen reader hears it, with the file name as
// given; a run that stopped with a notice or an error announces nothing.
TEST_F(FormTest, AWrittenFileIsAnnouncedAndNothingShown) {
  SetGaps({"4,5"});
  const std::string target = folder_.File("a.qvlobj");
  form_->Edit25->SetText(target);
  backend_.Press(*form_->Button1);
  EXPECT_TRUE(backend_.Boxes.empty());
  ASSERT_EQ(backend_.Announcements.size(), 1u);
  EXPECT_EQ(backend_.Announcements[0].Control, form_->Preview);
  const std::string folder = std::filesystem::canonical(folder_.Path()).string();
  EXPECT_EQ(backend_.Announcements[0].Text, "Datei a.qvlobj im Ordner " + folder + " geschrieben");
  EXPECT_TRUE(std::filesystem::exists(target));

  // A notice after a written file is not mistaken for another one written.
  form_->Edit2->SetText("0");
  backend_.Press(*form_->Button1);
  // An error: the file cannot be created in a folder that is not there.
  form_->Edit2->SetText("4,2");
  form_->Edit25->SetText(folder_.File("fehlt/a.qvlobj"));
  backend_.Press(*form_->Button1);
  // A conversion error.
  form_->Edit25->SetText(target);
  form_->Edit1->SetText("x");
  backend_.Press(*form_->Button1);
  ASSERT_EQ(backend_.Boxes.size(), 3u);
  EXPECT_EQ(backend_.Boxes[0].Kind, TKind::Message);
  EXPECT_EQ(backend_.Boxes[1].Kind, TKind::Error);
  EXPECT_EQ(backend_.Boxes[2].Kind, TKind::Error);
  EXPECT_EQ(backend_.Announcements.size(), 1u);

  // The next written file is heard again, even after a notice.
  form_->Edit1->SetText("2,4");
  form_->Edit2->SetText("0");
  backend_.Press(*form_->Button1);
  form_->Edit2->SetText("4,2");
  backend_.Press(*form_->Button1);
  ASSERT_EQ(backend_.Announcements.size(), 2u);
  // The file was there: it is heard as replaced.
  EXPECT_EQ(backend_.Announcements[1].Text, "Datei a.qvlobj im Ordner " + folder + " ersetzt");
}

// A name without a folder is written into the current directory, and the news names it; a
// name with a relative folder names the folder it leads to.
TEST_F(FormTest, TheNewsNamesTheFolderOfANameWithoutOne) {
  SetGaps({"4,5"});
  std::filesystem::create_directory(folder_.File("unter"));
  // Back where it was, whatever fails.
  const struct TBack {
    std::filesystem::path Folder = std::filesystem::current_path();
    ~TBack() {
      std::error_code ignored;
      std::filesystem::current_path(Folder, ignored);
    }
  } back;
  std::filesystem::current_path(folder_.Path());
  const std::string folder = std::filesystem::current_path().string();
  const struct {
    const char* Name;
    std::string News;
  } cases[] = {
      {"QTW.qvlobj", "Datei QTW.qvlobj im Ordner " + folder + " geschrieben"},
      {"QTW.qvlobj", "Datei QTW.qvlobj im Ordner " + folder + " ersetzt"},
      {"unter/b.qvlobj", "Datei b.qvlobj im Ordner " +
                             (std::filesystem::path(folder) / "unter").string() + " geschrieben"},
  };
  for (const auto& c : cases) {
    form_->Edit25->SetText(c.Name);
    backend_.Announcements.clear();
    backend_.Press(*form_->Button1);
    ASSERT_EQ(backend_.Announcements.size(), 1u) << c.Name;
    EXPECT_EQ(backend_.Announcements[0].Text, c.News);
  }
  EXPECT_TRUE(backend_.Boxes.empty());
}

// A file handed to another program (the browser's downloads) is not said to be written; a
// close that fails is an error, and nothing is told.
TEST_F(FormTest, AFileHandedOverIsAnnouncedAsSuch) {
  testsupport::TMemoryFileApi downloads;
  downloads.HandedOver = true;
  TFileApi* const system = OutputFiles;
  OutputFiles = &downloads;
  SetGaps({"10"});
  backend_.Press(*form_->Button1);
  downloads.CloseError = 5;
  backend_.Press(*form_->Button1);
  OutputFiles = system;
  EXPECT_EQ(downloads.Contents, ReadBytes(GoldenDir / "SingleGap10.qvlobj"));
  ASSERT_EQ(backend_.Announcements.size(), 1u);
  EXPECT_EQ(backend_.Announcements[0].Text, "Datei QTW.qvlobj als Download übergeben");
  ASSERT_EQ(backend_.Boxes.size(), 1u);
  EXPECT_EQ(backend_.Boxes[0].Kind, TKind::Error);
  EXPECT_EQ(backend_.Boxes[0].Text, "Dateizugriff verweigert.");
}

}  // namespace
}  // namespace drahtolin
