// The shared behaviour suite on the headless backend, in process: keys are delivered as the
// backend delivers them, boxes and dialogs answered from its record and script.
#include <memory>

#include "generator/DecimalSeparator.h"
#include "headless/HeadlessBackend.h"
#include "headless/HeadlessPaintBoxPeer.h"
#include "tests/controls/FormBehaviour.h"

namespace drahtolin::behaviour {
namespace {

class THeadlessFormDriver final : public TFormDriver {
 public:
  THeadlessFormDriver() {
    SetDecimalSeparator(',');
    BackspaceFlag = false;
    application_.Title = "Drahtolin";
    application_.OnSettingsChange = [] { AdoptRegionalSettings(); };
    application_.CreateForm(Form1);
    Form1->Show();
  }

  TForm1& Form() override { return *Form1; }

  void Type(TEdit& edit, std::u32string_view characters) override {
    backend_.Click(edit);
    backend_.Type(edit, characters);
  }
  void TypeIntoFocus(std::u32string_view characters) override {
    if (auto* edit = dynamic_cast<TEdit*>(FocusedControl())) {
      backend_.Type(*edit, characters);
    }
  }

  void PressKey(TKey key) override {
    TControl* focused = FocusedControl();
    if (key == vk::Tab) {
      backend_.PressTab(ActiveForm(*Form1));
    } else if (key == vk::Escape) {
      backend_.PressEscape(ActiveForm(*Form1));
    } else if (auto* button = dynamic_cast<TButton*>(focused)) {
      // Enter and Space on a focused button press it, as the platform's buttons do.
      backend_.Press(*button);
    } else if (auto* edit = dynamic_cast<TEdit*>(focused)) {
      const std::u32string typed = key == vk::Return ? U"\r" : key == vk::Space ? U" " : U"";
      backend_.Keystroke(*edit, key, {}, typed);
    }
  }

  TControl* FocusedControl() override { return backend_.FocusedControl(ActiveForm(*Form1)); }

  // Paints the box under the gaps when it was asked to be, as a toolkit's loop would.
  void Settle() override {
    const int asked = Invalidations();
    if (asked != paintedAt_) {
      paintedAt_ = asked;
      backend_.Paint(*Form1->Preview);
    }
  }
  int PreviewRepaints() override { return Invalidations(); }
  TReadAloud ReadAloud(TControl& control) override {
    const auto heard = backend_.AccessibleTextOf(control);
    return TReadAloud{heard.Name, heard.Description};
  }

  void AnswerSaveDialogs(std::deque<std::optional<std::string>> answers) override {
    backend_.SaveDialogAnswers = std::move(answers);
  }
  std::vector<std::string> SaveDialogsOpenedWith() override {
    std::vector<std::string> paths;
    for (const auto& shown : backend_.SaveDialogs) {
      paths.push_back(shown.OpenedWith);
    }
    return paths;
  }
  std::vector<TSeenBox> Boxes() override {
    std::vector<TSeenBox> seen;
    for (const auto& box : backend_.Boxes) {
      seen.push_back(TSeenBox{box.Kind == headless::THeadlessBackend::TShownBox::TKind::Error,
                              box.Caption, box.Text});
    }
    return seen;
  }

 private:
  int Invalidations() const {
    return static_cast<headless::THeadlessPaintBoxPeer&>(Form1->Preview->Peer()).Invalidations;
  }

  headless::THeadlessBackend backend_;
  TApplication application_{backend_};
  int paintedAt_ = 0;
};

}  // namespace

std::unique_ptr<TFormDriver> MakeFormDriver() {
  return std::make_unique<THeadlessFormDriver>();
}

}  // namespace drahtolin::behaviour
