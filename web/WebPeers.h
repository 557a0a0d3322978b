#pragma once

#include <string>
#include <vector>

#include "controls/Backend.h"
#include "controls/Controls.h"

namespace drahtolin::web {

// The peers of the web backend: each control is an element of the page, known there by its
// number; the peers only forward to it (WebDom.h).
class TWebFormPeer final : public TFormPeer {
 public:
  void SetCaption(const std::string& caption) override;
  void SetBounds(const TBounds& bounds) override;
  void SetFont(const TFont& font) override;
  void SetTabOrder(const std::vector<TControl*>& order) override;
  void Show() override;
};

class TWebEditPeer final : public TEditPeer {
 public:
  TWebEditPeer(TEdit& edit, int id, const TBounds& bounds, const std::string& text);
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetFocus() override;
  bool Focused() const override;
  void SelectAll() override;
  int Id() const { return id_; }

 private:
  TEdit& edit_;
  int id_;
};

class TWebButtonPeer final : public TButtonPeer {
 public:
  TWebButtonPeer(TButton& button, int id, const TBounds& bounds, const std::string& caption);
  void SetFocus() override;
  bool Focused() const override;
  int Id() const { return id_; }

 private:
  int id_;
};

// A caption placed word by word where the designed font puts the words; the page's own font
// only where the caption is not one the design's widths can place.
class TWebLabelPeer final : public TLabelPeer {
 public:
  TWebLabelPeer(TLabel& label, int id, TPoint position, const std::string& caption,
                const TFont& font);
  void SetFont(const TFont& font) override;
  TSize Size() const override;

 private:
  void Place(const TFont& font);

  std::string name_;
  int id_;
  TPoint position_;
  std::string caption_;
  TSize size_;
};

class TWebPaintBoxPeer final : public TPaintBoxPeer {
 public:
  TWebPaintBoxPeer(TPaintBox& box, int id, const TBounds& bounds);
  void Invalidate() override;

 private:
  int id_;
};

}  // namespace drahtolin::web
