/*
 * Keeps the list of living forms, runs the event loop on the first of them and turns errors that
 * escape handlers into the backend's error box. Forms enter and leave the list from TForm's
 * constructor and destructor.
 */
#include "controls/Application.h"

#include <algorithm>
#include <exception>
#include <new>

#include "arith/Exception.h"
#include "text/ErrorBoxText.h"

namespace drahtolin {

TApplication::TApplication(TBackend& backend) : backend_(backend) {}

TApplication::~TApplication() {
  // Each form's destructor calls back into RemoveForm, so the forms must go while forms_ still
  // exists.
  ownedForms_.clear();
}

void TApplication::AddForm(TForm& form) {
  forms_.push_back(&form);
}

void TApplication::RemoveForm(TForm& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
}

int TApplication::Run() {
  TForm* mainForm = MainForm();
  if (mainForm == nullptr) {
    return 0;
  }
  mainForm->Show();
  return backend_.RunEventLoop(*mainForm);
}

void TApplication::ShowMessage(const std::string& text) const {
  backend_.ShowMessageBox(Title, text);
}

void TApplication::ShowException(const std::string& message) const noexcept {
  try {
    backend_.ShowErrorBox(Title, ErrorBoxText(message));
  } catch (...) {
    // Nothing is left to tell the user with (the text could not even be built); the window
    // goes on as after a shown error.
  }
}

bool TApplication::RunHandler(const std::function<void()>& handler) const noexcept {
  try {
    handler();
    return true;
  } catch (const Exception& error) {
    ShowException(error.Message());
  } catch (const std::bad_alloc&) {
    // Must stand before the std::exception branch, which would also catch bad_alloc and show its
    // what() text instead.
    ShowException("Zu wenig Arbeitsspeicher");
  } catch (const std::exception& error) {
    ShowException(error.what());
  } catch (...) {
    ShowException("Unbekannter Fehler");
  }
  return false;
}

void TApplication::SettingsChanged() {
  // One guard spans the whole round, so an error in OnSettingsChange or in one form ends it for
  // the forms that follow.
  RunHandler([this] {
    if (OnSettingsChange) {
      OnSettingsChange();
    }
    for (TForm* form : forms_) {
      form->SettingsChanged();
    }
  });
}

}  // namespace drahtolin
