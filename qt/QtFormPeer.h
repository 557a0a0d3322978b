#pragma once

#include <QScrollBar>
#include <QWidget>

#include "controls/Backend.h"
#include "controls/Controls.h"

namespace drahtolin::qt {

// The Qt peer of a form: a top-level window whose controls stand at fixed pixel positions,
// tied to the top left corner, so that resizing moves none of them. Its bounds include the
// frame and title bar.
class TQtFormPeer : public QWidget, public TFormPeer {
 public:
  explicit TQtFormPeer(TForm& form);

  void SetCaption(const std::string& caption) override;
  // Places the window with its frame at (left, top), frame and title bar included in the
  // size. Qt sizes the client area, and the window manager tells the frame only once the
  // window is shown, so the size is corrected then.
  void SetBounds(const TBounds& bounds) override;
  void SetFont(const TFont& font) override;
  void SetTabOrder(const std::vector<TControl*>& order) override;
  // Shown where it was placed, unless part of it would lie outside the screen's available
  // area (a scale factor, a small screen): then it is moved in first.
  void Show() override;
  // A dialog window, modal for the whole application, shown as Show shows it.
  void ShowModal(TFormPeer& owner) override;
  void Hide() override;

 protected:
  bool event(QEvent* event) override;
  // Escape that no control took (Qt's fields and buttons pass it on) goes to the form.
  void keyPressEvent(QKeyEvent* event) override;
  // The title bar's close button of a modal form is its cancel button.
  void closeEvent(QCloseEvent* event) override;

 private:
  // The outer bounds as they are, at the form's scale.
  void Place(QPoint outerPosition, QSize outerSize);
  // The children at the scale, and the form's font at it.
  void ApplyLayoutScale(double scale);
  // Where even at 96 dpi the window is larger than the screen, it scrolls what it cannot show:
  // scroll bars, made only then, move the controls. Called when the size changes.
  void UpdateScrolling();
  // The controls' extent, unscrolled.
  QSize ContentSize() const;
  void ScrollTo(QPoint offset);
  // The control that Tab reached, scrolled into view.
  void EnsureVisible(const QWidget& control);

  TForm& form_;
  TFont designFont_;
  double scale_ = 1.0;
  QPoint outerPosition_;
  QSize outerSize_;
  bool frameFitted_ = false;
  bool modal_ = false;
  QScrollBar* across_ = nullptr;
  QScrollBar* down_ = nullptr;
  QPoint offset_;
};

}  // namespace drahtolin::qt
