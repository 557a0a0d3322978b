// The captions under the fields at every scale factor (run with QT_SCALE_FACTOR 1, 1.5 and
// 2): each word stands where the designed font puts it at 96 dpi, so under its field, and
// no caption is cut off.
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <memory>
#include <vector>

#include "QtTestSupport.h"

namespace drahtolin {
namespace {

// The left and right end of a word's ink, in pixels of the design (logical pixels).
struct TInk {
  double Left;
  double Right;
};

// The columns of a one-line picture of text that hold ink, in pixels of the design (logical
// pixels); scale is device pixels per design pixel.
std::vector<double> InkedColumns(const QImage& picture, double scale) {
  const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
  std::vector<double> columns;
  for (int x = 0; x < gray.width(); ++x) {
    for (int y = 0; y < gray.height(); ++y) {
      if (qGray(gray.pixel(x, y)) < 128) {
        columns.push_back(x / scale);
        break;
      }
    }
  }
  return columns;
}

// How many rows, from the first with ink to the last, a picture's text takes.
int InkedRows(const QImage& picture) {
  int first = -1;
  int last = -1;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (qGray(picture.pixel(x, y)) < 128) {
        first = first < 0 ? y : first;
        last = y;
        break;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

// The words of a caption as the designed font draws them at 96 dpi: between two of its words
// there are at least 4 columns without ink, inside a word at most 3 ("1" before a digit).
std::vector<TInk> DesignedWords(const QString& caption, const QFont& font) {
  const QFontMetrics metrics(font);
  QImage picture(metrics.horizontalAdvance(caption) + 8, metrics.height(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(0, metrics.ascent()), caption);
  painter.end();
  std::vector<TInk> words;
  for (const double x : InkedColumns(picture, 1.0)) {
    if (words.empty() || x - words.back().Right >= 4) {
      words.push_back({x, x + 1});
    } else {
      words.back().Right = x + 1;
    }
  }
  return words;
}

// The words as shown, each found in its designed word's room: from halfway to the word
// before to halfway to the word after. A word that drifted shows its ink away from the
// designed place, or leaves its room to a neighbour's.
std::vector<TInk> ShownWords(const QImage& picture, double scale,
                             const std::vector<TInk>& designed) {
  const std::vector<double> columns = InkedColumns(picture, scale);
  std::vector<TInk> words;
  for (std::size_t k = 0; k < designed.size(); ++k) {
    const double from = k == 0 ? -1e9 : (designed[k - 1].Right + designed[k].Left) / 2;
    const double to =
        k + 1 == designed.size() ? 1e9 : (designed[k].Right + designed[k + 1].Left) / 2;
    TInk word{1e9, -1e9};
    for (const double x : columns) {
      if (x >= from && x < to) {
        word.Left = std::min(word.Left, x);
        word.Right = std::max(word.Right, x + 1 / scale);
      }
    }
    words.push_back(word);
  }
  return words;
}

// The bitmap look-alike of "MS Sans Serif" whose widths the captions were designed in, as
// the backend registered it.
QFont DesignFont() {
  QFont design(QStringLiteral("MS Sans Serif"));
  design.setPixelSize(13);
  return design;
}
bool HaveDesignFont() {
  return QFontInfo(DesignFont()).family() == QStringLiteral("MS Sans Serif");
}

class ScaleTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TQtProgram> program_;

  TForm1& Form() const { return program_->Form(); }

 private slots:
  void init() {
    program_ = std::make_unique<test::TQtProgram>();
    if (!HaveDesignFont()) {
      QSKIP("the bitmap MS Sans Serif of fonts-wine is not installed");
    }
    Form().Show();
    QVERIFY(QTest::qWaitForWindowActive(test::Widget(Form())));
  }
  void cleanup() { program_.reset(); }

  void WordsStandUnderTheirFieldsAsAt96Dpi_data() {
    QTest::addColumn<QString>("label");
    QTest::newRow("gap row") << "Label1";
    QTest::newRow("parameters") << "Label14";
  }
  void WordsStandUnderTheirFieldsAsAt96Dpi() {
    QFETCH(QString, label);
    QWidget* window = test::Widget(Form());
    auto* caption = window->findChild<QLabel*>(label);
    QVERIFY(caption != nullptr);
    const double scale = window->devicePixelRatioF();
    qInfo("%s at %g device pixels per pixel", qPrintable(label), scale);

    const std::vector<TInk> designed = DesignedWords(caption->text(), DesignFont());
    QCOMPARE(designed.size(),
             std::size_t(caption->text().split(QLatin1Char(' '), Qt::SkipEmptyParts).size()));
    const std::vector<TInk> shown = ShownWords(caption->grab().toImage(), scale, designed);
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const QByteArray where = QStringLiteral("word %1: shown %2 to %3, designed %4 to %5")
                                   .arg(k)
                                   .arg(shown[k].Left)
                                   .arg(shown[k].Right)
                                   .arg(designed[k].Left)
                                   .arg(designed[k].Right)
                                   .toUtf8();
      QVERIFY2(qAbs(shown[k].Left - designed[k].Left) <= 1.5, where.constData());
      QVERIFY2(qAbs(shown[k].Right - designed[k].Right) <= 1.5, where.constData());
    }
    // Nothing of the caption beyond the window's edge.
    QVERIFY2(caption->geometry().right() < window->width(),
             qPrintable(QStringLiteral("caption ends at %1, window at %2")
                            .arg(caption->geometry().right())
                            .arg(window->width())));
  }

  // A descender ("g" in "Tragseile") is drawn whole: the caption's ink is as tall as that of
  // its text drawn in its font where nothing cuts it.
  void DescendersStayInsideTheCaption() {
    auto* caption = test::Widget(Form())->findChild<QLabel*>(QStringLiteral("Label14"));
    QVERIFY(caption != nullptr);
    const QImage shown = caption->grab().toImage();
    const double scale = shown.devicePixelRatioF();
    const QFontMetricsF metrics(caption->font());
    QImage free(QSize(shown.width(), qCeil(3 * metrics.height() * scale)), QImage::Format_RGB32);
    free.setDevicePixelRatio(scale);
    free.fill(Qt::white);
    QPainter painter(&free);
    painter.setFont(caption->font());
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, metrics.height()), caption->text().simplified());
    painter.end();
    QCOMPARE(InkedRows(shown), InkedRows(free));
  }

  // The dash between two positions stands under the field that holds their distance.
  void EveryDashOfTheGapRowIsUnderItsField() {
    QWidget* window = test::Widget(Form());
    auto* caption = window->findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(caption != nullptr);
    const std::vector<TInk> shown =
        ShownWords(caption->grab().toImage(), window->devicePixelRatioF(),
                   DesignedWords(caption->text(), DesignFont()));
    const auto gaps = Form().GapFields();
    QCOMPARE(shown.size(), 2 * gaps.size() + 1);  // positions and dashes alternate
    for (std::size_t k = 0; k < gaps.size(); ++k) {
      const TInk& dash = shown[2 * k + 1];
      const double middle = caption->x() + (dash.Left + dash.Right) / 2;
      const QRect field = test::Widget(gaps[k])->geometry();
      QVERIFY2(middle > field.left() && middle < field.right(),
               qPrintable(QStringLiteral("dash %1 at %2, field from %3 to %4")
                              .arg(k + 1)
                              .arg(middle)
                              .arg(field.left())
                              .arg(field.right())));
    }
  }
};

}  // namespace
}  // namespace drahtolin

QTEST_MAIN(drahtolin::ScaleTest)
#include "scale_test.moc"
