#include "qt/QtLabelPeer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "qt/QtFonts.h"
#include "qt/QtPeers.h"

namespace drahtolin::qt {

TQtLabelPeer::TQtLabelPeer(TLabel& label, QWidget* parent, TPoint position,
                           const std::string& caption, const TFont& formFont)
    : QLabel(QString::fromStdString(caption), parent), label_(label), position_(position) {
  setObjectName(QString::fromStdString(label.Name()));
  setTextFormat(Qt::PlainText);
  // Read aloud, the runs of spaces that place the words under their fields are pauses and
  // noise: a screen reader hears the words one space apart.
  setAccessibleName(text().simplified());
  move(position.X, position.Y);
  ApplyFont(formFont);
}

void TQtLabelPeer::SetFont(const TFont& font) {
  ownFont_ = true;
  ApplyFont(font);
}

void TQtLabelPeer::FormFontChanged(const TFont& font) {
  if (!ownFont_) {
    ApplyFont(font);
  }
}

void TQtLabelPeer::ApplyFont(const TFont& font) {
  setFont(QtFont(font));
  design_ = ShowsDesignFont(font) ? std::nullopt : LayOutCaption(text().toStdString(), font);
  updateGeometry();
  // adjustSize asks sizeHint, which reads design_, so the layout has to be renewed before this.
  adjustSize();
  update();
}

void TQtLabelPeer::ApplyLayoutScale(double scale) {
  scale_ = scale;
  move(ScaledGeometry(TBounds{position_.X, position_.Y, 0, 0}, scale).topLeft());
  updateGeometry();
  adjustSize();
  update();
}

// In designed pixels, as the control layer measures.
TSize TQtLabelPeer::Size() const {
  if (design_ && scale_ != 1.0) {
    const QMargins margins = contentsMargins();
    return TSize{design_->Width + margins.left() + margins.right(),
                 design_->Height + margins.top() + margins.bottom()};
  }
  return TSize{width(), height()};
}

// The designed cell, deepened where the stand-in's descenders reach below it ("g" in
// "Tragseile" under a scalable sans): the words sit on the designed baseline.
int TQtLabelPeer::PaintedHeight() const {
  const double descent = QFontMetricsF(font()).descent();
  return std::max(design_->Height, design_->Ascent + static_cast<int>(std::ceil(descent)));
}

QSize TQtLabelPeer::sizeHint() const {
  if (!design_) {
    return QLabel::sizeHint();
  }
  const QMargins margins = contentsMargins();
  return ScaledSize(QSize(design_->Width + margins.left() + margins.right(),
                          PaintedHeight() + margins.top() + margins.bottom()),
                    scale_);
}

QSize TQtLabelPeer::minimumSizeHint() const {
  return design_ ? sizeHint() : QLabel::minimumSizeHint();
}

void TQtLabelPeer::paintEvent(QPaintEvent* event) {
  RunGuarded(label_.Owner().Application(), [this, event] {
    if (design_) {
      PaintWordByWord();
    } else {
      QLabel::paintEvent(event);
    }
  });
}

void TQtLabelPeer::PaintWordByWord() {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  const QFontMetricsF shown(font());
  const QRect area = contentsRect();
  // Painted in designed pixels at the form's scale.
  painter.translate(area.left(), area.top());
  painter.scale(scale_, scale_);
  // The designed cell's baseline; the stand-in's text sits on it.
  const double baseline = design_->Ascent;
  for (const TCaptionWord& designed : design_->Words) {
    const QString word = QString::fromStdString(designed.Text);
    const double shownWidth = shown.horizontalAdvance(word);
    painter.save();
    painter.translate(designed.Left, baseline);
    if (shownWidth > 0) {
      painter.scale(designed.Width / shownWidth, 1.0);
    }
    painter.drawText(QPointF(0, 0), word);
    painter.restore();
  }
}

}  // namespace drahtolin::qt
