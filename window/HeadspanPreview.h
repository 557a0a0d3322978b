#pragma once

#include <QString>
#include <QWidget>

#include "generator/HeadspanOutline.h"

namespace drahtolin {

// A drawing of the headspan the texts would give, to scale, beside the fields: masts, span
// wire, droppers and both cross wires as the file's faces, with rail level and the track
// positions. Where a run would stop, it shows the run's message instead. Takes no focus.
class THeadspanPreview : public QWidget {
 public:
  THeadspanPreview(QWidget* parent, QRect bounds);

  // Recomputes from the texts; the window's texts themselves are never changed.
  void ShowInput(const THeadspanInput& input);

  bool HasOutline() const { return hasOutline_; }
  const QString& Caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool hasOutline_ = false;
  THeadspanOutline outline_;
  QString caption_;
};

}  // namespace drahtolin
