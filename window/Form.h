#pragma once

#include <QWidget>

namespace drahtolin {

// A top-level window whose controls stand at fixed pixel positions, tied to the top left
// corner, so that resizing moves none of them. Its bounds include the frame and title bar.
class TForm : public QWidget {
 public:
  explicit TForm(QWidget* parent = nullptr);

  // Places the window with its frame at (left, top), frame and title bar included in the
  // size. Qt sizes the client area, and the window manager tells the frame only once the
  // window is shown, so the size is corrected then.
  void SetBounds(int left, int top, int width, int height);

 protected:
  bool event(QEvent* event) override;

 private:
  QSize outerSize_;
  bool frameFitted_ = false;
};

}  // namespace drahtolin
