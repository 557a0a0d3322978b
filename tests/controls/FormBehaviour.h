#pragma once

// What a user does with the main form, written once against the control layer and run on
// every backend: each backend's runner includes this after it has defined MakeFormDriver.
// Typing, focus and keys go through the backend's own events; the boxes and the save dialog
// are answered through the seams of its wrappers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "arith/Exception.h"
#include "generator/GenerateHeadspan.h"
#include "tests/controls/FormDriver.h"

namespace drahtolin::behaviour {
namespace {

using ::testing::ElementsAre;

class FormBehaviour : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_ = MakeFormDriver();
    form_ = &driver_->Form();
  }
  void TearDown() override {
    driver_.reset();
    Form1 = nullptr;
  }

  // Tabs to the button as a user does, then presses it with the key.
  void PressWithKey(TButton& button, TKey key) {
    for (std::size_t i = 0; i <= form_->TabOrder().size() && !button.Focused(); ++i) {
      driver_->PressKey(vk::Tab);
    }
    ASSERT_TRUE(button.Focused()) << button.Name();
    driver_->PressKey(key);
    driver_->Settle();
  }
  void Press(TButton& button) { PressWithKey(button, vk::Space); }

  std::unique_ptr<TFormDriver> driver_;
  TForm1* form_ = nullptr;
};

// Each kind of field filters what is typed into it: the numeric fields of either filter form
// turn "." into the separator and drop what no number holds, the file name drops the nine
// characters no Windows name can hold.
TEST_F(FormBehaviour, TypingThroughEachKindOfField) {
  const struct {
    TEdit* TForm1::*Field;
    const char* Name;
    std::u32string Keys;
    const char* After;
  } cases[] = {
      {&TForm1::Edit2, "sag, clear on drop", U"4.7x5", "14,75"},
      // The backspace sets the filters' shared flag; the next key-down clears it before its
      // character is judged, so the letter is dropped.
      {&TForm1::Edit2, "sag after a backspace", U"\bx", ""},
      {&TForm1::Edit3, "contact wire height after a backspace", U"\b\bq", ""},
      {&TForm1::Edit1, "wire distance, always clear", U"4,7-", "14,7"},
      {&TForm1::Edit10, "gap 6, always clear", U"E 2", "12"},
      {&TForm1::Edit5, "gap 1", U"\b\b5.5", "5,5"},
      {&TForm1::Edit5, "gap 1 after a backspace", U"\bx", ""},
      {&TForm1::Edit26, "gap 21", U"a,b", "1,"},
      {&TForm1::Edit25, "file name", U"a?b|c.q", "1abc.q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TEdit& edit = *(form_->*c.Field);
    edit.SetText("1");
    driver_->Type(edit, c.Keys);
    EXPECT_EQ(edit.Text(), c.After);
  }
  EXPECT_TRUE(driver_->Boxes().empty());
}

// The editing keys that type no character: Home puts the caret before the text, and Delete,
// a key-down only, removes the character after it as the key-down handler leaves the key;
// Backspace deletes in the file name as in the numbers.
TEST_F(FormBehaviour, EditingKeysWithoutACharacter) {
  TEdit& gap = *form_->Edit6;
  gap.SetText("");
  driver_->Type(gap, U"45");
  driver_->PressKey(vk::Home);
  driver_->PressKey(vk::Delete);
  EXPECT_EQ(gap.Text(), "5");
  // A handler that sets the key to 0 keeps it from the field.
  gap.OnKeyDown = [](TControl*, TKey& key, TShiftState) {
    if (key == vk::Delete) {
      key = 0;
    }
  };
  driver_->PressKey(vk::Home);
  driver_->PressKey(vk::Delete);
  EXPECT_EQ(gap.Text(), "5");
  form_->Edit25->SetText("abc.qvlobj");
  driver_->Type(*form_->Edit25, U"\b");
  EXPECT_EQ(form_->Edit25->Text(), "abc.qvlob");
  EXPECT_TRUE(driver_->Boxes().empty());
}

// Each keystroke arrives as Windows delivers it: the key-down with the key's code first, then
// the character it typed; a handler that replaces the character changes what the field gets.
TEST_F(FormBehaviour, KeyDownComesBeforeItsCharacter) {
  std::vector<std::string> events;
  TEdit& edit = *form_->Edit25;
  edit.SetText("");
  edit.OnKeyDown = [&](TControl*, TKey& key, TShiftState) {
    events.push_back("down " + std::to_string(key));
  };
  edit.OnKeyPress = [&](TControl*, TKeyChar& key) {
    events.push_back(std::string("press ") + static_cast<char>(key));
    if (key == U'a') {
      key = U'b';
    }
  };
  driver_->Type(edit, U"5a");
  EXPECT_THAT(events, ElementsAre("down 53", "press 5", "down 65", "press a"));
  EXPECT_EQ(edit.Text(), "5b");
}

// The form opens with the focus in the sag field; Tab runs along the gaps, the file name and
// its button, then the two other parameters, then "Zickzack ..." where the backend shows it,
// and from the last back to the first.
TEST_F(FormBehaviour, TabOrderAndFocus) {
  EXPECT_EQ(driver_->FocusedControl(), form_->Edit2);
  std::vector<std::string> visited;
  for (std::size_t i = 0; i < form_->TabOrder().size(); ++i) {
    driver_->PressKey(vk::Tab);
    TControl* focused = driver_->FocusedControl();
    visited.push_back(focused != nullptr ? focused->Name() : "(none)");
  }
  std::vector<std::string> expected = {
      "Button1", "Edit5",  "Edit6",  "Edit7",  "Edit8",  "Edit9",   "Edit10", "Edit11", "Edit12",
      "Edit13",  "Edit14", "Edit15", "Edit16", "Edit17", "Edit18",  "Edit19", "Edit20", "Edit21",
      "Edit22",  "Edit23", "Edit24", "Edit26", "Edit25", "Button2", "Edit3",  "Edit1"};
  if (form_->Button3 != nullptr) {
    expected.push_back("Button3");
  }
  expected.push_back("Edit2");
  EXPECT_EQ(visited, expected);
}

// A field that the focus enters other than by a click holds its whole text selected, so that
// typing replaces it: the sag field at start, then each field that Tab enters, the file name
// too. A click leaves the text as it is, with the caret where it went.
TEST_F(FormBehaviour, FieldsSelectTheirTextWhenTheFocusEntersThem) {
  driver_->TypeIntoFocus(U"3.8");
  EXPECT_EQ(form_->Edit2->Text(), "3,8");
  driver_->PressKey(vk::Tab);
  driver_->PressKey(vk::Tab);
  ASSERT_EQ(driver_->FocusedControl(), form_->Edit5);
  driver_->TypeIntoFocus(U"4.5");
  EXPECT_EQ(form_->Edit5->Text(), "4,5");
  driver_->PressKey(vk::Tab);
  driver_->TypeIntoFocus(U"9");
  EXPECT_EQ(form_->Edit6->Text(), "9");
  // Along gaps 3 to 21 to the file name, which the filters leave as it is typed.
  for (int step = 0; step < 20; ++step) {
    driver_->PressKey(vk::Tab);
  }
  ASSERT_EQ(driver_->FocusedControl(), form_->Edit25);
  driver_->TypeIntoFocus(U"Nord.qvlobj");
  EXPECT_EQ(form_->Edit25->Text(), "Nord.qvlobj");
  // Back round to the sag field, past "Zickzack ..." where it is shown: entered by Tab
  // again, selected again.
  const int back = form_->Button3 != nullptr ? 5 : 4;
  for (int step = 0; step < back; ++step) {
    driver_->PressKey(vk::Tab);
  }
  ASSERT_EQ(driver_->FocusedControl(), form_->Edit2);
  driver_->TypeIntoFocus(U"5");
  EXPECT_EQ(form_->Edit2->Text(), "5");
  driver_->Type(*form_->Edit5, U"1");
  EXPECT_EQ(form_->Edit5->Text(), "4,51");
  EXPECT_TRUE(driver_->Boxes().empty());
}

// Enter and Space press the focused button; Enter in a field presses none, as neither
// button is the default one.
TEST_F(FormBehaviour, EnterAndSpaceOnButtons) {
  form_->Edit25->SetText("a.qvlobj");
  driver_->Type(*form_->Edit25, U"\r");
  driver_->Type(*form_->Edit5, U"\r");
  driver_->Settle();
  EXPECT_TRUE(driver_->SaveDialogsOpenedWith().empty());
  EXPECT_TRUE(driver_->Boxes().empty());
  PressWithKey(*form_->Button2, vk::Return);
  PressWithKey(*form_->Button2, vk::Space);
  EXPECT_EQ(driver_->SaveDialogsOpenedWith().size(), 2u);
  // "Erstelle!" without a sag: its notice says so, and nothing is written.
  form_->Edit2->SetText("");
  PressWithKey(*form_->Button1, vk::Return);
  EXPECT_THAT(driver_->Boxes(), ElementsAre(TSeenBox{false, "Drahtolin", "Bitte Eingabe machen!"}));
}

// The message box for a notice, the error box for an error, both with the application's
// title; the error's text gets its period.
TEST_F(FormBehaviour, BothBoxesAndTheirCaptions) {
  form_->Edit25->SetText("a.qvlobj");
  form_->Edit2->SetText("");
  Press(*form_->Button1);
  form_->Edit2->SetText("4,2");
  form_->Edit5->SetText("4,5");
  form_->Edit3->SetText("1,2,3");
  Press(*form_->Button1);
  EXPECT_THAT(driver_->Boxes(), ElementsAre(TSeenBox{false, "Drahtolin", "Bitte Eingabe machen!"},
                                            TSeenBox{true, "Drahtolin",
                                                     "'1,2,3' ist kein gültiger Gleitkommawert."}));
}

// The save dialog's four paths: cancelled on first use, confirmed (the path goes in as it is),
// cancelled after the name was changed, confirmed again; each opens with the path it last
// confirmed.
TEST_F(FormBehaviour, SaveDialogsFourPaths) {
  driver_->AnswerSaveDialogs(
      {std::nullopt, "C:\\Daten\\Quertrag.qvlobj", std::nullopt, "/tmp/b.qvlobj"});
  const std::string before = form_->Edit25->Text();
  Press(*form_->Button2);
  EXPECT_EQ(form_->Edit25->Text(), before);
  Press(*form_->Button2);
  EXPECT_EQ(form_->Edit25->Text(), "C:\\Daten\\Quertrag.qvlobj");
  form_->Edit25->SetText("anders.qvlobj");
  Press(*form_->Button2);
  EXPECT_EQ(form_->Edit25->Text(), "anders.qvlobj");
  Press(*form_->Button2);
  EXPECT_EQ(form_->Edit25->Text(), "/tmp/b.qvlobj");
  EXPECT_THAT(driver_->SaveDialogsOpenedWith(),
              ElementsAre("", "", "C:\\Daten\\Quertrag.qvlobj", "C:\\Daten\\Quertrag.qvlobj"));
  EXPECT_TRUE(driver_->Boxes().empty());
}

// A typed gap changes the drawing, and the box under the gaps is painted again.
TEST_F(FormBehaviour, PaintAfterAChange) {
  driver_->Settle();
  EXPECT_FALSE(form_->Drawing().HasOutline);
  const int before = driver_->PreviewRepaints();
  driver_->Type(*form_->Edit5, U"\b4.5");
  driver_->Settle();
  EXPECT_TRUE(form_->Drawing().HasOutline) << form_->Drawing().Caption;
  EXPECT_GT(driver_->PreviewRepaints(), before);
}

// An error in any kind of handler ends in the default error box, and the form goes on.
TEST_F(FormBehaviour, AnErrorInEachKindOfHandlerEndsInTheErrorBox) {
  const auto fail = [](const char* message) { throw Exception(message); };
  form_->Edit6->OnKeyDown = [&](TControl*, TKey&, TShiftState) { fail("Taste"); };
  driver_->Type(*form_->Edit6, U"1");
  form_->Edit7->OnKeyPress = [&](TControl*, TKeyChar&) { fail("Zeichen"); };
  driver_->Type(*form_->Edit7, U"1");
  form_->Edit8->OnChange = [&](TControl*) { fail("Änderung"); };
  driver_->Type(*form_->Edit8, U"1");
  form_->Button2->OnClick = [&](TControl*) { fail("Klick"); };
  Press(*form_->Button2);
  form_->Preview->OnPaint = [&](TControl*, TCanvas&) { fail("Zeichnen"); };
  form_->Preview->Invalidate();
  driver_->Settle();
  std::vector<std::string> texts;
  for (const TSeenBox& box : driver_->Boxes()) {
    EXPECT_TRUE(box.Error) << box.Text;
    EXPECT_EQ(box.Caption, "Drahtolin");
    texts.push_back(box.Text);
  }
  // A painting that failed may be asked for again before its box is answered; each time ends
  // in the same box.
  ASSERT_GE(texts.size(), 5u);
  EXPECT_THAT(std::vector<std::string>(texts.begin(), texts.begin() + 5),
              ElementsAre("Taste.", "Zeichen.", "Änderung.", "Klick.", "Zeichnen."));
  // The key-down failed, its character still came; the failed character handler let none in.
  EXPECT_EQ(form_->Edit6->Text(), "01");
  EXPECT_EQ(form_->Edit7->Text(), "0");
  EXPECT_EQ(form_->Edit8->Text(), "01");
}

// A screen reader finds each control by what it is, through the platform's own interface:
// one caption stands under three fields and another under all the gaps, yet every field has a
// name of its own and the numeric ones their unit; the drawing says what it shows and follows
// the texts as the picture does.
TEST_F(FormBehaviour, ScreenReadersHearEveryControlAndTheDrawing) {
  std::set<std::string> editNames;
  std::size_t edits = 0;
  for (TControl* control : form_->TabOrder()) {
    const TReadAloud read = driver_->ReadAloud(*control);
    EXPECT_FALSE(read.Name.empty()) << control->Name();
    EXPECT_EQ(read, (TReadAloud{control->AccessibleName(), control->AccessibleDescription()}))
        << control->Name();
    if (dynamic_cast<TEdit*>(control) != nullptr) {
      ++edits;
      editNames.insert(read.Name);
    }
  }
  EXPECT_EQ(edits, 25u);
  EXPECT_EQ(editNames.size(), 25u);
  const std::string metres = "Meter, Dezimaltrennzeichen Komma";
  EXPECT_EQ(driver_->ReadAloud(*form_->Edit1),
            (TReadAloud{"Abstand der parallelen Tragseile", metres}));
  EXPECT_EQ(driver_->ReadAloud(*form_->Edit7),
            (TReadAloud{"Abstand 3 von Gleis 2 bis Gleis 3", metres}));
  EXPECT_EQ(driver_->ReadAloud(*form_->Edit26),
            (TReadAloud{"Abstand 21 von Gleis 20 bis Mast", metres}));

  const struct {
    const char* What;
    TEdit* TForm1::*Field;
    std::u32string Keys;
    std::string Description;
  } typed[] = {
      {"no gap yet", nullptr, U"", "Bitte Gleisabstände eingeben!"},
      {"one gap", &TForm1::Edit5, U"4,5",
       "kein Gleis, Spannweite 4,50 m, Abstand 4,50 m, Fahrdrahthöhe 5,35 m, "
       "Höhe oberes Richtseil 7,75 m, Durchhang 4,20 m"},
      {"a second gap", &TForm1::Edit6, U"9", ""},
      {"three gaps", &TForm1::Edit7, U"4,25",
       "2 Gleise, Spannweite 17,75 m, Abstände 4,50 m, 9,00 m, 4,25 m, Fahrdrahthöhe 5,35 m, "
       "Höhe oberes Richtseil 7,75 m, Durchhang 4,20 m"},
      {"a height that is no number", &TForm1::Edit3, U",3",
       "'5,35,3' ist kein gültiger Gleitkommawert"},
  };
  for (const auto& c : typed) {
    SCOPED_TRACE(c.What);
    if (c.Field != nullptr) {
      TEdit& edit = *(form_->*c.Field);
      if (edit.Text() == "0") {
        edit.SetText("");
      }
      driver_->Type(edit, c.Keys);
    }
    driver_->Settle();
    if (!c.Description.empty()) {
      EXPECT_EQ(driver_->ReadAloud(*form_->Preview), (TReadAloud{"Vorschau", c.Description}));
    }
  }
  // Nothing of it is shown.
  EXPECT_TRUE(driver_->Boxes().empty());
}

// The file "Erstelle!" writes, kept in memory instead of the platform's files.
class TKeptFile final : public TFileApi {
 public:
  int CreateAlways(const std::string&, TFileHandle& handle) override {
    Contents.clear();
    handle = 1;
    return 0;
  }
  bool IsCharacterDevice(TFileHandle) override { return false; }
  int Write(TFileHandle, const char* data, std::size_t size) override {
    Contents.append(data, size);
    return 0;
  }
  int Close(TFileHandle) override { return 0; }

  std::string Contents;
};

class StaggerWindow : public FormBehaviour {
 protected:
  void SetUp() override {
    FormBehaviour::SetUp();
    if (form_->Button3 == nullptr) {
      GTEST_SKIP() << "no modal forms on this backend, and no button for one";
    }
    stagger_ = form_->StaggerForm;
    files_ = OutputFiles;
    OutputFiles = &kept_;
    for (const auto& [field, text] :
         {std::pair{form_->Edit5, "5"}, {form_->Edit6, "10"}, {form_->Edit7, "5"}}) {
      field->SetText(text);
    }
    form_->Edit25->SetText("Zickzack.qvlobj");
  }
  void TearDown() override {
    OutputFiles = files_;
    FormBehaviour::TearDown();
  }

  // Opens the window with the keyboard, as a user does.
  void Open() {
    Press(*form_->Button3);
    ASSERT_TRUE(stagger_->Showing());
  }
  // Tabs from where the focus is to the window's button, then presses it.
  void PressInWindow(TButton& button) {
    for (std::size_t i = 0; i <= stagger_->TabOrder().size() && !button.Focused(); ++i) {
      driver_->PressKey(vk::Tab);
    }
    ASSERT_TRUE(button.Focused()) << button.Name();
    driver_->PressKey(vk::Space);
    driver_->Settle();
  }
  // The file "Erstelle!" writes now.
  std::string Written() {
    kept_.Contents.clear();
    Press(*form_->Button1);
    return kept_.Contents;
  }
  // The file the same gaps give with these stagger texts (none: no stagger given).
  static std::string Expected(std::vector<std::string> staggers) {
    THeadspanInput input;
    input.GapTexts[0] = "5";
    input.GapTexts[1] = "10";
    input.GapTexts[2] = "5";
    input.FileNameText = "Zickzack.qvlobj";
    input.StaggerGiven = !staggers.empty();
    for (std::size_t k = 0; k < staggers.size(); ++k) {
      input.StaggerTexts[k] = staggers[k];
    }
    struct TQuietHost final : THeadspanHost {
      void ShowNotice(const std::string&) override {}
      void SetGapText(int, const std::string&) override {}
    } host;
    TKeptFile file;
    GenerateHeadspan(input, host, file);
    return file.Contents;
  }

  TStaggerForm* stagger_ = nullptr;
  TFileApi* files_ = nullptr;
  TKeptFile kept_;
};

// The window opens on the first track with its own caption; Tab runs along the 20 fields,
// OK and Abbrechen, and round again; its fields are named for screen readers as the main
// ones are.
TEST_F(StaggerWindow, OpensWithTheFocusOnTrackOneAndTabsAlongItsFields) {
  EXPECT_EQ(form_->Button3->Caption(), "Zickzack ...");
  EXPECT_EQ(driver_->ReadAloud(*form_->Button3).Name, "Zickzack");
  Open();
  EXPECT_EQ(stagger_->Caption(), "Seitenverschiebung");
  EXPECT_EQ(driver_->FocusedControl(), stagger_->Fields[0]);
  std::vector<std::string> visited;
  for (std::size_t i = 0; i < stagger_->TabOrder().size(); ++i) {
    driver_->PressKey(vk::Tab);
    TControl* focused = driver_->FocusedControl();
    visited.push_back(focused != nullptr ? focused->Name() : "(none)");
  }
  std::vector<std::string> expected;
  for (int k = 2; k <= 20; ++k) {
    expected.push_back("StaggerEdit" + std::to_string(k));
  }
  expected.insert(expected.end(), {"OkButton", "CancelButton", "StaggerEdit1"});
  EXPECT_EQ(visited, expected);
  const std::string metres = "Meter, Dezimaltrennzeichen Komma";
  EXPECT_EQ(driver_->ReadAloud(*stagger_->Fields[0]), (TReadAloud{"Gleis 1", metres}));
  EXPECT_EQ(driver_->ReadAloud(*stagger_->Fields[19]), (TReadAloud{"Gleis 20", metres}));
  EXPECT_EQ(driver_->ReadAloud(*stagger_->OkButton).Name, "OK");
  EXPECT_EQ(driver_->ReadAloud(*stagger_->CancelButton).Name, "Abbrechen");
}

// What is typed passes the numeric filter, a sign included (a stagger to the left); OK keeps
// it, the drawing and the file follow it, and the window opens again with it.
TEST_F(StaggerWindow, OkKeepsTheTextsAndTheFileGetsItsArms) {
  EXPECT_EQ(Written(), Expected({}));
  Open();
  driver_->TypeIntoFocus(U"-0.3x");
  EXPECT_EQ(stagger_->Fields[0]->Text(), "-0,3");
  PressInWindow(*stagger_->OkButton);
  EXPECT_FALSE(stagger_->Showing());
  EXPECT_EQ(Written(), Expected({"-0,3"}));
  EXPECT_NE(Written(), Expected({}));
  EXPECT_NE(driver_->ReadAloud(*form_->Preview)
                .Description.find("\u2212"
                                  "0,30 m"),
            std::string::npos)
      << driver_->ReadAloud(*form_->Preview).Description;
  // Kept for the next run, and for the next opening.
  Open();
  EXPECT_EQ(stagger_->Fields[0]->Text(), "-0,3");
  PressInWindow(*stagger_->OkButton);
  EXPECT_EQ(Written(), Expected({"-0,3"}));
  EXPECT_TRUE(driver_->Boxes().empty());
}

// Abbrechen and Escape put back what the fields held when the window opened, the drawing
// with them; a field emptied again with OK writes no arms.
TEST_F(StaggerWindow, AbbrechenAndEscapeRestoreTheTexts) {
  Open();
  driver_->TypeIntoFocus(U"0,2");
  PressInWindow(*stagger_->OkButton);
  const std::string described = driver_->ReadAloud(*form_->Preview).Description;
  for (const TKey key : {TKey(0), vk::Escape}) {
    SCOPED_TRACE(key == 0 ? "Abbrechen" : "Escape");
    Open();
    driver_->TypeIntoFocus(U"0,4");
    driver_->PressKey(vk::Tab);
    driver_->TypeIntoFocus(U"0,1");
    driver_->Settle();
    EXPECT_NE(driver_->ReadAloud(*form_->Preview).Description, described);
    if (key == 0) {
      PressInWindow(*stagger_->CancelButton);
    } else {
      driver_->PressKey(vk::Escape);
      driver_->Settle();
    }
    EXPECT_FALSE(stagger_->Showing());
    EXPECT_EQ(stagger_->Fields[0]->Text(), "0,2");
    EXPECT_EQ(stagger_->Fields[1]->Text(), "");
    EXPECT_EQ(driver_->ReadAloud(*form_->Preview).Description, described);
    EXPECT_EQ(Written(), Expected({"0,2"}));
  }
  Open();
  driver_->TypeIntoFocus(U"");
  PressInWindow(*stagger_->OkButton);
  EXPECT_EQ(Written(), Expected({}));
  EXPECT_TRUE(driver_->Boxes().empty());
}

}  // namespace
}  // namespace drahtolin::behaviour
