#pragma once

#include <QLabel>
#include <optional>

#include "controls/Backend.h"
#include "controls/Controls.h"
#include "paint/CaptionLayout.h"
#include "qt/QtLayoutScale.h"

namespace drahtolin::qt {

// The Qt peer of a label: its caption as plain text at a fixed position, sized to the
// caption in its font.
//
// Captions such as the one under the gap row place their words under fields with runs of
// spaces, which only the designed font's widths do. Where the screen scales, the bitmap
// look-alike of that font cannot be shown, and no scalable face or stand-in has its widths,
// so its words would drift away from their fields. Wherever the label does not show the
// designed font itself, it places every word where the caption's layout in that font puts it
// and fits the word to that font's width of it: at every scale the words stand as at 96 dpi.
class TQtLabelPeer : public QLabel, public TLabelPeer, public TQtScaledWidget {
 public:
  TQtLabelPeer(TLabel& label, QWidget* parent, TPoint position, const std::string& caption,
               const TFont& formFont);

  void SetFont(const TFont& font) override;
  TSize Size() const override;
  // The form's font changed; a label without a font of its own follows it.
  void FormFontChanged(const TFont& font);
  // At another scale than 1 the label always shows a stand-in, so its words are placed.
  void ApplyLayoutScale(double scale) override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ApplyFont(const TFont& font);
  void PaintWordByWord();
  int PaintedHeight() const;

  TLabel& label_;
  TPoint position_;
  double scale_ = 1.0;
  bool ownFont_ = false;
  // Set where the words are placed as the designed font places them.
  std::optional<TCaptionLayout> design_;
};

}  // namespace drahtolin::qt
