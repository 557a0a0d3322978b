// The window on a screen that is smaller than the window's designed place needs (scale
// factors, small screens): moved in where it would stick out, left where it fits. The
// expected frame comes from the test's environment, with its screen and scale.
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>

#include "QtTestSupport.h"

namespace drahtolin {
namespace {

QRect ExpectedFrame() {
  const QList<QByteArray> parts = qgetenv("DRAHTOLIN_EXPECTED_FRAME").split(',');
  if (parts.size() != 4) {
    return QRect();
  }
  return QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
}

class PlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void WholeWindowOnTheScreen() {
    const QRect expected = ExpectedFrame();
    QVERIFY2(expected.isValid(), "DRAHTOLIN_EXPECTED_FRAME=left,top,width,height");
    test::TQtProgram program;
    program.Form().Show();
    QWidget* window = test::Widget(program.Form());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE_WITH_TIMEOUT(window->frameGeometry(), expected, 5000);
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    if (qEnvironmentVariableIsSet("DRAHTOLIN_EXPECT_SCROLLING")) {
      ScrollsToWhatTabReaches(program, *window);
      return;
    }
    // Every control inside the window: the last gap and the drawing, at the form's scale.
    for (QWidget* control :
         {test::Widget(program.Form().Edit26), test::Widget(program.Form().Preview)}) {
      QVERIFY2(window->rect().contains(control->geometry()), qPrintable(control->objectName()));
    }
  }

 private:
  // Too small even at 96 dpi: scroll bars, and each field that Tab reaches is in view, the
  // last gap at the right edge and the distance field at the top as well.
  static void ScrollsToWhatTabReaches(test::TQtProgram& program, QWidget& window) {
    const QList<QScrollBar*> bars = window.findChildren<QScrollBar*>();
    QVERIFY(std::any_of(bars.begin(), bars.end(), [](QScrollBar* bar) {
      return bar->isVisible() && bar->orientation() == Qt::Horizontal && bar->maximum() > 0;
    }));
    QRect shown = window.rect();
    for (QScrollBar* bar : bars) {
      if (bar->isVisible()) {
        shown &= bar->orientation() == Qt::Horizontal ? QRect(0, 0, shown.width(), bar->y())
                                                      : QRect(0, 0, bar->x(), shown.height());
      }
    }
    for (TEdit* field : {program.Form().Edit26, program.Form().Edit1, program.Form().Edit2}) {
      QWidget* widget = test::Widget(field);
      widget->setFocus(Qt::TabFocusReason);
      QTRY_VERIFY(widget->hasFocus());
      QVERIFY2(shown.contains(widget->geometry()), qPrintable(widget->objectName()));
    }
  }
};

}  // namespace
}  // namespace drahtolin

QTEST_MAIN(drahtolin::PlacementTest)
#include "placement_test.moc"
