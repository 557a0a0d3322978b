#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

#include "controls/Types.h"

class QScreen;

namespace drahtolin::qt {

// The scale a form is laid out at on top of Qt's own: 1 where the form fits the screen's
// available area at the screen's scale factor, else the largest below that fits, but never
// smaller than the designed size at 96 dpi in device pixels (1 / the device pixel ratio).
double FittingLayoutScale(QSize designOuterSize, const QScreen* screen);

// A control's widget that the form lays out at its scale: the designed bounds times it.
class TQtScaledWidget {
 public:
  virtual ~TQtScaledWidget() = default;
  virtual void ApplyLayoutScale(double scale) = 0;
};

QRect ScaledGeometry(const TBounds& design, double scale);
QSize ScaledSize(QSize design, double scale);
// The font at the scale: its pixel size times it (the stand-ins are all sized in pixels).
QFont ScaledFont(QFont font, double scale);

}  // namespace drahtolin::qt
