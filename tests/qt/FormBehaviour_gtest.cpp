// The shared behaviour suite on the Qt backend (offscreen): keys arrive as key events at the
// widgets, as X11 delivers them; the boxes and the save dialog are answered through the seams
// of the backend's own wrappers, so nothing waits for a modal widget.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "generator/DecimalSeparator.h"
#include "qt/QtBackend.h"
#include "qt/QtMessageBoxes.h"
#include "qt/QtPeers.h"
#include "qt/QtSaveDialog.h"
#include "tests/controls/FormBehaviour.h"

namespace drahtolin::behaviour {
namespace {

// Counts the paint events of one widget.
class TPaintCounter : public QObject {
 public:
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++Paints;
    }
    return false;
  }
};

// The key and text X11 gives the key that types the character on a German keyboard.
std::pair<int, QString> KeyOf(char32_t character) {
  switch (character) {
    case U'\b':
      return {Qt::Key_Backspace, QStringLiteral("\b")};
    case U'\r':
      return {Qt::Key_Return, QStringLiteral("\r")};
    case U' ':
      return {Qt::Key_Space, QStringLiteral(" ")};
    default:
      break;
  }
  const QString text = QString::fromUcs4(&character, 1);
  return {text.toUpper().at(0).unicode(), text};
}

void SendKey(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

class TQtFormDriver final : public TSeamsFormDriver {
 public:
  TQtFormDriver() : backend_(*qApp), application_(backend_) {
    SetDecimalSeparator(',');
    BackspaceFlag = false;
    qt::AnswerQtBoxesWith([this](const qt::TQtBoxAnswer& box) {
      SeeBox(TSeenBox{box.Error, box.Caption, box.Text});
    });
    qt::AnswerQtSaveDialogsWith(
        [this](const std::string& openedWith) { return AnswerSaveDialog(openedWith); });
    application_.Title = "Drahtolin";
    application_.OnSettingsChange = [] { AdoptRegionalSettings(); };
    application_.CreateForm(Form1);
    qt::QtWidgetOf(*Form1->Preview)->installEventFilter(&paints_);
    Form1->Show();
    QWidget* window = qt::QtWidgetOf(*Form1);
    window->activateWindow();
    // Bounded: Qt's own limit of five seconds.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  }
  ~TQtFormDriver() override {
    qt::AnswerQtBoxesWith(nullptr);
    qt::AnswerQtSaveDialogsWith(nullptr);
  }

  TForm1& Form() override { return *Form1; }

  // What a click after the text does: the focus for the mouse, the caret at the end.
  void Type(TEdit& edit, std::u32string_view characters) override {
    auto* field = static_cast<QLineEdit*>(qt::QtWidgetOf(edit));
    field->setFocus(Qt::MouseFocusReason);
    field->end(false);
    TypeInto(field, characters);
  }
  void TypeIntoFocus(std::u32string_view characters) override {
    TypeInto(FocusWidget(), characters);
  }

  void PressKey(TKey key) override {
    QWidget* focused = FocusWidget();
    if (focused == nullptr) {
      return;
    }
    if (key == vk::Tab) {
      SendKey(focused, Qt::Key_Tab, QStringLiteral("\t"));
    } else if (key == vk::Return) {
      SendKey(focused, Qt::Key_Return, QStringLiteral("\r"));
    } else if (key == vk::Space) {
      SendKey(focused, Qt::Key_Space, QStringLiteral(" "));
    } else if (key == vk::Escape) {
      SendKey(focused, Qt::Key_Escape, QStringLiteral("\x1b"));
    } else if (key == vk::Home) {
      SendKey(focused, Qt::Key_Home, QString());
    } else if (key == vk::Delete) {
      SendKey(focused, Qt::Key_Delete, QString());
    }
  }

  // Posted repaints, then what they posted in turn (an error box held back while painting).
  void Settle() override {
    for (int pass = 0; pass < 3; ++pass) {
      QApplication::sendPostedEvents();
      QApplication::processEvents();
    }
  }
  int PreviewRepaints() override { return paints_.Paints; }
  // As Qt's AT-SPI bridge reads them.
  TReadAloud ReadAloud(TControl& control) override {
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(qt::QtWidgetOf(control));
    if (accessible == nullptr) {
      return {};
    }
    return TReadAloud{accessible->text(QAccessible::Name).toStdString(),
                      accessible->text(QAccessible::Description).toStdString()};
  }

 private:
  // The focus in the window that is open on top, once the window manager made it active.
  QWidget* FocusWidget() {
    QWidget* window = qt::QtWidgetOf(ActiveForm(*Form1));
    if (!window->isActiveWindow()) {
      window->activateWindow();
      // Bounded: Qt's own limit of five seconds.
      EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    return QApplication::focusWidget();
  }

  static void TypeInto(QWidget* target, std::u32string_view characters) {
    if (target == nullptr) {
      return;
    }
    for (const char32_t character : characters) {
      const auto [key, text] = KeyOf(character);
      SendKey(target, key, text);
    }
  }

  qt::TQtBackend backend_;
  TApplication application_;
  TPaintCounter paints_;
};

}  // namespace

std::unique_ptr<TFormDriver> MakeFormDriver() {
  return std::make_unique<TQtFormDriver>();
}

}  // namespace drahtolin::behaviour

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
