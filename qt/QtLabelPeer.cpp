#include "qt/QtLabelPeer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "qt/QtFonts.h"
#include "qt/QtPeers.h"

namespace drahtolin::qt {

TQtLabelPeer::TQtLabelPeer(TLabel& label, QWidget* parent, TPoint position,
                           const std::string& caption, const TFont& formFont)
    : QLabel(QString::fromStdString(caption), parent), label_(label) {
  setObjectName(QString::fromStdString(label.Name()));
  setTextFormat(Qt::PlainText);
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
  // Only a caption of one line is laid out word by word.
  const bool oneLine = !text().contains(QLatin1Char('\n')) && !text().contains(QLatin1Char('\t'));
  designFont_ = oneLine ? UnscaledDesignFont(font) : std::nullopt;
  updateGeometry();
  adjustSize();
  update();
}

TSize TQtLabelPeer::Size() const {
  return TSize{width(), height()};
}

QSize TQtLabelPeer::sizeHint() const {
  if (!designFont_) {
    return QLabel::sizeHint();
  }
  const QFontMetricsF design(*designFont_);
  const QMargins margins = contentsMargins();
  return QSize(static_cast<int>(std::ceil(design.horizontalAdvance(text()))) + margins.left() +
                   margins.right(),
               static_cast<int>(std::ceil(design.height())) + margins.top() + margins.bottom());
}

QSize TQtLabelPeer::minimumSizeHint() const {
  return designFont_ ? sizeHint() : QLabel::minimumSizeHint();
}

void TQtLabelPeer::paintEvent(QPaintEvent* event) {
  RunGuarded(label_.Owner().Application(), [this, event] {
    if (designFont_) {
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
  const QFontMetricsF design(*designFont_);
  const QFontMetricsF shown(font());
  const QRect area = contentsRect();
  // The designed cell's baseline; the stand-in's text sits on it.
  const double baseline = area.top() + design.ascent();
  const QString caption = text();
  qsizetype start = 0;
  while (start < caption.size()) {
    if (caption[start] == QLatin1Char(' ')) {
      ++start;
      continue;
    }
    qsizetype end = start;
    while (end < caption.size() && caption[end] != QLatin1Char(' ')) {
      ++end;
    }
    const QString word = caption.mid(start, end - start);
    const double left = area.left() + design.horizontalAdvance(caption.left(start));
    const double shownWidth = shown.horizontalAdvance(word);
    painter.save();
    painter.translate(left, baseline);
    if (shownWidth > 0) {
      painter.scale(design.horizontalAdvance(word) / shownWidth, 1.0);
    }
    painter.drawText(QPointF(0, 0), word);
    painter.restore();
    start = end;
  }
}

}  // namespace drahtolin::qt
