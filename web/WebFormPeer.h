#pragma once

#include <string>
#include <vector>

#include "controls/Backend.h"

namespace drahtolin::web {

class TWebBackend;

// The form as the page's window: a frame drawn around a client area of the designed size,
// its caption the page's title too. The page has no screen position to take. Any form after
// the first is a modal dialog of the page (ShowModal), its caption its own.
class TWebFormPeer final : public TFormPeer {
 public:
  TWebFormPeer(TWebBackend& backend, TForm& form, int id);
  ~TWebFormPeer() override;

  void SetCaption(const std::string& caption) override;
  void SetBounds(const TBounds& bounds) override;
  void SetFont(const TFont& font) override;
  void SetTabOrder(const std::vector<TControl*>& order) override;
  void Show() override;
  void ShowModal(TFormPeer& owner) override;
  void Hide() override;

  // The number the page knows the form by.
  int Id() const { return id_; }

 private:
  TWebBackend& backend_;
  int id_;
};

}  // namespace drahtolin::web
