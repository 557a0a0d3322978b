#include "qt/QtMessageBoxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTextLayout>
#include <QTimer>
#include <cmath>

namespace drahtolin::qt {
namespace {

int& PaintingDepth() {
  static int depth = 0;
  return depth;
}

// Runs a part of a box's own event handling. The box is the last resort of failed handlers
// and has no error box of its own: a part that fails (a failed allocation) leaves the box
// as Qt lays it out, and nothing travels on into Qt's event dispatch.
template <typename TBody>
void WithoutEscape(TBody&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

// QLabel wraps only between words, so a word wider than the box (a long file name, a field
// of 400 letters) would run past its edge. The box's label is laid out here instead: between
// words where it can, anywhere inside a word where it must.
class TAnywhereWrap : public QObject {
 public:
  TAnywhereWrap(QLabel& label, int width) : QObject(&label), label_(label) {
    const QMargins margins = label_.contentsMargins();
    LayOut(width - margins.left() - margins.right());
    label_.setFixedSize(width,
                        static_cast<int>(std::ceil(height_)) + margins.top() + margins.bottom());
    label_.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &label_ || event->type() != QEvent::Paint) {
      return false;
    }
    WithoutEscape([this] {
      QPainter painter(&label_);
      painter.setPen(label_.palette().color(label_.foregroundRole()));
      layout_.draw(&painter, label_.contentsRect().topLeft());
    });
    return true;
  }

 private:
  void LayOut(int width) {
    layout_.setText(label_.text());
    layout_.setFont(label_.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    layout_.beginLayout();
    height_ = 0;
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
      line.setLineWidth(width);
      line.setPosition(QPointF(0, height_));
      height_ += line.height();
    }
    layout_.endLayout();
  }

  QLabel& label_;
  QTextLayout layout_;
  double height_ = 0;
};

// The box is never narrower than its caption needs in the title bar, where the window
// manager puts the caption between the window's icon and its buttons and shortens it when
// they leave too little room. Neither the title font nor the buttons are known to the
// program; the caption is measured in a bold title font, and the icon and buttons are taken
// to need eight lines' height beside it.
int MinimumBoxWidth(const QString& caption) {
  QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  if (QFontMetrics(title).height() < QFontMetrics(QApplication::font()).height()) {
    title = QApplication::font();
  }
  title.setBold(true);
  const QFontMetrics metrics(title);
  return metrics.horizontalAdvance(caption) + 8 * metrics.height();
}

// Qt wraps a message box's text at min(half the screen, 500 px) and centres it over its
// parent; this box wraps at half the screen and stands in the middle of the screen.
class TMessageBox : public QMessageBox {
 public:
  TMessageBox(QMessageBox::Icon icon, const std::string& caption, const std::string& text)
      : QMessageBox(icon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow()) {
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    // The stop icon says what kind of box this is; a screen reader says it in a word. Orca
    // reads an alert's name and text and skips an unnamed icon, so the box itself is
    // described as the error it is; the notice keeps no description.
    if (icon == QMessageBox::Critical) {
      setAccessibleDescription(QStringLiteral("Fehler"));
      if (auto* iconLabel = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
        iconLabel->setAccessibleName(QStringLiteral("Fehler"));
      }
    }
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    WithoutEscape([this] { FitAndCentre(); });
  }

 private:
  void FitAndCentre() {
    const QRect screenArea = screen()->availableGeometry();
    if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      const int limit = screenArea.width() / 2;
      label->setWordWrap(false);
      if (label->sizeHint().width() > limit) {
        new TAnywhereWrap(*label, limit);
      } else {
        label->setFixedWidth(label->sizeHint().width());
      }
      // QMessageBox sizes itself to its layout again whenever that changes; the row of
      // buttons, which spans the box, carries the minimum.
      if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"))) {
        const QMargins margins = layout() != nullptr ? layout()->contentsMargins() : QMargins();
        buttons->setMinimumWidth(MinimumBoxWidth(windowTitle()) - FrameWidth() - margins.left() -
                                 margins.right());
      }
      setMinimumSize(0, 0);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      adjustSize();
      setFixedSize(size());
    }
    QRect frame = frameGeometry();
    frame.moveCenter(screenArea.center());
    move(frame.topLeft());
  }

  int FrameWidth() const { return frameGeometry().width() - width(); }
};

std::function<void(const TQtBoxAnswer&)>& BoxAnswerer() {
  static std::function<void(const TQtBoxAnswer&)> answerer;
  return answerer;
}

void ShowModalBox(QMessageBox::Icon icon, const std::string& caption, const std::string& text) {
  if (const auto& answerer = BoxAnswerer()) {
    answerer(TQtBoxAnswer{icon == QMessageBox::Critical, caption, text});
    return;
  }
  TMessageBox box(icon, caption, text);
  box.exec();
}

}  // namespace

void ShowQtMessageBox(const std::string& caption, const std::string& text) {
  ShowModalBox(QMessageBox::NoIcon, caption, text);
}

void ShowQtErrorBox(const std::string& caption, const std::string& text) noexcept {
  try {
    if (PaintingDepth() > 0) {
      QTimer::singleShot(0, qApp, [caption, text] { ShowQtErrorBox(caption, text); });
      return;
    }
    ShowModalBox(QMessageBox::Critical, caption, text);
  } catch (...) {
    // Nothing is left to tell the user with; the window goes on as after a shown error.
  }
}

void AnswerQtBoxesWith(std::function<void(const TQtBoxAnswer&)> answerer) {
  BoxAnswerer() = std::move(answerer);
}

TPaintingScope::TPaintingScope() {
  ++PaintingDepth();
}

TPaintingScope::~TPaintingScope() {
  --PaintingDepth();
}

}  // namespace drahtolin::qt
