#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/Backend.h"
#include "controls/Controls.h"

namespace drahtolin {

// The application object: its title, its forms (the first created is the main form), the
// event loop, the message box and the default error box, on one backend.
class TApplication {
 public:
  explicit TApplication(TBackend& backend);
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  TBackend& Backend() const { return backend_; }

  // Names the application on the task bar; the caption of both boxes.
  std::string Title;

  template <typename TFormClass>
  void CreateForm(TFormClass*& reference) {
    auto form = std::make_unique<TFormClass>(*this);
    reference = form.get();
    ownedForms_.push_back(std::move(form));
  }
  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }
  // Shows the main form and dispatches events until it is closed; answers the exit status.
  int Run();

  // The message box with the application title.
  void ShowMessage(const std::string& text) const;
  // The default error box for an error's message: the period rule, the stop icon.
  void ShowException(const std::string& message) const noexcept;
  // Runs an event handler; every error that escapes it is shown by ShowException and goes
  // no further. False when the handler ended with an error.
  bool RunHandler(const std::function<void()>& handler) const noexcept;

  // What the program does first on the system's notice of changed regional settings (such
  // as reading the decimal separator again); the control layer knows nothing of them.
  std::function<void()> OnSettingsChange;

  // The system announced changed regional settings: OnSettingsChange runs, then every form
  // hears of it. An error on the way ends in the default error box.
  void SettingsChanged();

 private:
  friend class TForm;
  void AddForm(TForm& form);
  void RemoveForm(TForm& form);

  TBackend& backend_;
  std::vector<TForm*> forms_;
  std::vector<std::unique_ptr<TForm>> ownedForms_;
};

// The guard at every event entry of every backend: runs the body of a toolkit's or the
// system's event handler, and an error that escapes it (one of the toolkit's own, such as a
// failed allocation, or of a control's handler) is shown in the default error box and goes
// no further. No exception ever crosses a toolkit's or the system's event dispatch.
template <typename TBody>
void RunGuarded(const TApplication& application, TBody&& body) noexcept {
  // A reference wrapper makes the std::function without allocating.
  application.RunHandler(std::ref(body));
}

}  // namespace drahtolin
