#pragma once

#include <array>
#include <string>

#include "controls/ModalForm.h"
#include "generator/HeadspanTypes.h"

namespace drahtolin {

// The modal window "Seitenverschiebung": one numeric field per track, "OK" and "Abbrechen".
// The fields keep their texts from one opening to the next; "Abbrechen" (and Escape) puts
// back the texts they had when it opened.
class TStaggerForm : public TModalForm {
 public:
  explicit TStaggerForm(TApplication& application);

  std::array<TEdit*, TrackCount> Fields;
  TButton* OkButton;
  TButton* CancelButton;

  // Shows the window above owner, the texts kept for Abbrechen.
  void Open(TForm& owner);
  std::array<std::string, TrackCount> Texts() const;
  // Whether any field holds a text: only then does the file get its registration arms.
  bool AnyGiven() const;
  // Abbrechen puts the texts back first.
  void Close(TModalResult result) override;

 private:
  std::array<std::string, TrackCount> textsAtOpen_{};
};

}  // namespace drahtolin
