#pragma once

#include <QPushButton>

#include "controls/Backend.h"
#include "controls/Controls.h"
#include "qt/QtLayoutScale.h"

namespace drahtolin::qt {

// The Qt peer of a push button, never the default button: Enter in a field presses nothing,
// while Enter or Space on the focused button presses it.
class TQtButtonPeer : public QPushButton, public TButtonPeer, public TQtScaledWidget {
 public:
  TQtButtonPeer(TButton& button, QWidget* parent, const TBounds& bounds,
                const std::string& caption);

  void SetFocus() override;
  bool Focused() const override;
  void ApplyLayoutScale(double scale) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TButton& button_;
  TBounds bounds_;
};

}  // namespace drahtolin::qt
