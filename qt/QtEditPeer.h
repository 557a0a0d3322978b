#pragma once

#include <QLineEdit>

#include "controls/Backend.h"
#include "controls/Controls.h"
#include "qt/QtLayoutScale.h"

namespace drahtolin::qt {

// The Qt peer of an edit field: a QLineEdit that delivers each keystroke as Windows does,
// the key-down first, then one character event for every character the keystroke produces,
// and reports every change of its text, typed, pasted or set.
class TQtEditPeer : public QLineEdit, public TEditPeer, public TQtScaledWidget {
 public:
  TQtEditPeer(TEdit& edit, QWidget* parent, const TBounds& bounds, const std::string& text);

  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetFocus() override;
  bool Focused() const override;
  void SelectAll() override;
  void ApplyLayoutScale(double scale) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void DeliverKeystroke(QKeyEvent& event);
  void DeliverCommit(QInputMethodEvent& event);
  // The characters that their character events let through, each as the handler left it.
  QString FilterCharacters(const QString& characters);

  TEdit& edit_;
  TBounds bounds_;
};

}  // namespace drahtolin::qt
