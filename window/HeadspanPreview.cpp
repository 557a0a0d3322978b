/*
 * Draws a scaled side view of the headspan from the outline computed for the current input.
 * ShowInput computes and stores the outline and caption, then only requests a repaint; paintEvent
 * later draws from that stored state. The outline counts only while hasOutline_ is true; otherwise
 * the caption carries the reason and the drawing stays empty.
 */
#include "window/HeadspanPreview.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace drahtolin {
namespace {

constexpr int Margin = 12;
constexpr int CaptionHeight = 18;

// Metres in the German way: a comma, no trailing zeros.
QString Metres(Extended value) {
  // Six significant digits: 12.50 becomes "12,5", and from a million on the exponent form appears.
  return QString::number(static_cast<double>(value), 'g', 6)
      .replace(QLatin1Char('.'), QLatin1Char(','));
}

QString TrackCount(int tracks) {
  return tracks == 1 ? QStringLiteral("1 Gleis") : QStringLiteral("%1 Gleise").arg(tracks);
}

}  // namespace

THeadspanPreview::THeadspanPreview(QWidget* parent, QRect bounds) : QWidget(parent) {
  setGeometry(bounds);
  setFocusPolicy(Qt::NoFocus);
  // Qt no longer clears the background, so paintEvent has to fill the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void THeadspanPreview::ShowInput(const THeadspanInput& input) {
  std::string message;
  hasOutline_ = OutlineHeadspan(input, outline_, message);
  if (hasOutline_) {
    // The tracks lie between the segments: four segments give three tracks.
    caption_ = QStringLiteral("Vorschau: Spannweite %1 m, Durchhang %2 m, %3")
                   .arg(Metres(outline_.Span), Metres(outline_.Sag),
                        TrackCount(outline_.SegmentCount - 1));
  } else {
    caption_ = QStringLiteral("Vorschau: ") + QString::fromStdString(message);
  }
  update();
}

void THeadspanPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  painter.setPen(palette().mid().color());
  // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, hence the
  // -1.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(hasOutline_ ? palette().text().color() : palette().mid().color());
  painter.drawText(QRect(Margin, 2, width() - 2 * Margin, CaptionHeight),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
  if (!hasOutline_ || outline_.Points.empty()) {
    return;
  }

  // Drawing only: pixels need no extended precision, the file's values stay untouched.
  const int n = outline_.SegmentCount;
  // Even indices hold the support points: 0 and 2n are the masts, 2k is track k. With n = 3 the
  // tracks are points 2 and 4, and Points must reach index 6.
  const double leftMast = static_cast<double>(outline_.Points[0].X);
  const double rightMast = static_cast<double>(outline_.Points[2 * n].X);
  // The bounds start from the masts and rail level, so both stay in view whatever the points span.
  double minX = std::min(leftMast, rightMast);
  double maxX = std::max(leftMast, rightMast);
  double minY = 0;  // rail level
  double maxY = 0;
  for (const THeadspanOutline::TPoint& point : outline_.Points) {
    minX = std::min(minX, static_cast<double>(point.X));
    maxX = std::max(maxX, static_cast<double>(point.X));
    minY = std::min(minY, static_cast<double>(point.Y));
    maxY = std::max(maxY, static_cast<double>(point.Y));
  }
  // At 904 by 232 pixels this leaves 880 by 198, starting at (12, 22) below the caption.
  const QRectF area(Margin, CaptionHeight + 4, width() - 2 * Margin,
                    height() - CaptionHeight - 4 - Margin);
  // The smaller factor makes both directions fit: 40 m by 10 m in 880 by 198 pixels gives 22 and
  // 19.8, so 19.8 is used.
  const double scale = std::min(area.width() / (maxX - minX), area.height() / (maxY - minY));
  // An outline without any extent gives an infinite scale, and a widget smaller than its margins
  // gives zero or less.
  if (!std::isfinite(scale) || scale <= 0) {
    return;
  }
  // Equal metres across and up, centred in the area; y grows upwards.
  const double left = area.left() + (area.width() - (maxX - minX) * scale) / 2;
  const double bottom = area.bottom() - (area.height() - (maxY - minY) * scale) / 2;
  // In the 40 m example the drawing is 792 pixels wide, so minX lands at 12 + 44 = 56 and minY at
  // 220.
  const auto toPixel = [&](double x, double y) {
    return QPointF(left + (x - minX) * scale, bottom - (y - minY) * scale);
  };
  // The one-pixel outline in the fill colour keeps wires visible that are thinner than a pixel at
  // this scale.
  const auto fillFaces = [&](const std::vector<THeadspanOutline::TFace>& faces, QColor colour) {
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    for (const THeadspanOutline::TFace& face : faces) {
      QPolygonF corners;
      for (const THeadspanOutline::TPoint& corner : face) {
        corners << toPixel(static_cast<double>(corner.X), static_cast<double>(corner.Y));
      }
      painter.drawPolygon(corners);
    }
  };

  // Switched on only after the border and caption, so the border keeps its sharp pixels.
  painter.setRenderHint(QPainter::Antialiasing);
  // Rail level across the whole span, the tracks marked under their droppers.
  painter.setPen(QPen(QColor(140, 110, 80), 2));
  painter.drawLine(toPixel(minX, 0), toPixel(maxX, 0));
  for (int k = 1; k < n; ++k) {
    const QPointF track = toPixel(static_cast<double>(outline_.Points[2 * k].X), 0);
    painter.drawLine(track + QPointF(-4, 0), track + QPointF(4, 0));
  }
  // The masts from rail level to the span wire's upper edge at each end.
  painter.setPen(QPen(QColor(90, 90, 90), 3));
  painter.drawLine(toPixel(leftMast, 0),
                   toPixel(leftMast, static_cast<double>(outline_.Points[0].Y)));
  painter.drawLine(toPixel(rightMast, 0),
                   toPixel(rightMast, static_cast<double>(outline_.Points[2 * n].Y)));
  // Later faces cover earlier ones, so the span wire ends up on top.
  fillFaces(outline_.CrossWireFaces, QColor(60, 110, 170));
  fillFaces(outline_.DropperFaces, QColor(200, 120, 40));
  fillFaces(outline_.SpanWireFaces, QColor(30, 30, 30));
}

}  // namespace drahtolin
