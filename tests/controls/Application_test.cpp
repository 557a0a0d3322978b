// The control layer's own duties, on the headless backend: the settings notice runs the
// program's hook before the forms hear of it, and a shown form gives the focus to the first
// control in tab order that takes it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "controls/Application.h"
#include "controls/Controls.h"
#include "headless/HeadlessBackend.h"

namespace drahtolin {
namespace {

using headless::THeadlessBackend;

// A form with one control of each kind that can stand in a tab order.
class TSmallForm : public TForm {
 public:
  explicit TSmallForm(TApplication& application) : TForm(application) {
    Edit = Create<TEdit>("Edit", TBounds{0, 0, 50, 20}, "");
    Button = Create<TButton>("Button", TBounds{0, 30, 50, 20}, "OK");
    Label = Create<TLabel>("Label", TPoint{0, 60}, "Text");
    Box = Create<TPaintBox>("Box", TBounds{0, 90, 50, 50});
  }
  // Heard is dereferenced unchecked, so it must point at a list before any settings notice reaches
  // the form.
  void SettingsChanged() override { Heard->push_back("form"); }

  TEdit* Edit;
  TButton* Button;
  TLabel* Label;
  TPaintBox* Box;
  // Stays null until the fixture's SetUp wires it to heard_; the focus test builds its own forms
  // and sends no notice, so it leaves it null.
  std::vector<std::string>* Heard = nullptr;
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_.Title = "Titel";
    application_.CreateForm(form_);
    form_->Heard = &heard_;
  }

  // Declared ahead of application_, which takes it in its constructor: members are built in
  // declaration order and destroyed in reverse.
  THeadlessBackend backend_;
  TApplication application_{backend_};
  TSmallForm* form_ = nullptr;
  std::vector<std::string> heard_;
};

TEST_F(ApplicationTest, SettingsNoticeRunsTheProgramsHookBeforeTheForms) {
  // No hook is set yet, so this call also covers an empty OnSettingsChange.
  application_.SettingsChanged();
  EXPECT_EQ(heard_, std::vector<std::string>{"form"});
  heard_.clear();
  application_.OnSettingsChange = [this] { heard_.push_back("hook"); };
  application_.SettingsChanged();
  EXPECT_EQ(heard_, (std::vector<std::string>{"hook", "form"}));
  EXPECT_TRUE(backend_.Boxes.empty());
}

TEST_F(ApplicationTest, ErrorInTheSettingsHookEndsInTheErrorBox) {
  // The exception must not leave SettingsChanged, and it cuts the notice short: heard_ stays empty
  // because the form is not told.
  application_.OnSettingsChange = [] { throw std::runtime_error("Einstellungen unlesbar"); };
  application_.SettingsChanged();
  ASSERT_EQ(backend_.Boxes.size(), 1u);
  EXPECT_EQ(backend_.Boxes[0].Kind, THeadlessBackend::TShownBox::TKind::Error);
  EXPECT_EQ(backend_.Boxes[0].Caption, "Titel");
  EXPECT_EQ(backend_.Boxes[0].Text, "Einstellungen unlesbar.");
  EXPECT_TRUE(heard_.empty());
}

TEST_F(ApplicationTest, ShowFocusesTheFirstControlInTabOrderThatTakesTheFocus) {
  const struct {
    const char* First;
    bool Focused;
  } cases[] = {{"Edit", true}, {"Button", true}, {"Label", false}, {"Box", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.First);
    // A fresh backend and application for each case, so focus given in one cannot carry over to
    // the next.
    THeadlessBackend backend;
    TApplication application(backend);
    TSmallForm* form = nullptr;
    application.CreateForm(form);
    TControl* controls[] = {form->Edit, form->Button, form->Label, form->Box};
    TControl* first = nullptr;
    for (TControl* control : controls) {
      // The strings in cases must match the names given to Create, or first stays null and is
      // dereferenced below.
      if (control->Name() == c.First) {
        first = control;
      }
    }
    // Moves the chosen control to the front and keeps the rest in order: "Button" gives Button,
    // Edit, Label, Box.
    std::vector<TControl*> order{first};
    for (TControl* control : controls) {
      if (control != first) {
        order.push_back(control);
      }
    }
    form->SetTabOrder(order);
    form->Show();
    // With Label in front the order is Label, Edit, Button, Box, and no focus is expected at all:
    // it does not move on to Edit.
    EXPECT_EQ(backend.FocusedControl(*form), c.Focused ? first : nullptr);
    EXPECT_EQ(first->Focused(), c.Focused);
  }
}

}  // namespace
}  // namespace drahtolin
