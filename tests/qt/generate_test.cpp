// "Erstelle!" end to end: the field texts go into a run, its file is written, its notices and
// errors appear in their boxes, and its normalised gaps in the window.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "QtTestSupport.h"
#include "generator/DecimalSeparator.h"

namespace drahtolin {
namespace {

// Opens without text mode, so the bytes come back as stored, CR LF pairs included. A file that
// can't be opened gives the same empty array as an empty one, so a caller that compares contents
// must first rule out empty.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a fresh folder and a fresh program whose file name field points into that folder.
// The tests set field texts, press the button with a real mouse click, then look at the folder,
// the recorded box and the fields.
class GenerateTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TQtProgram> program_;
  std::unique_ptr<QTemporaryDir> folder_;
  QString target_;

  TForm1& Form() const { return program_->Form(); }
  // Fills the fields from gap 1 on; fields beyond the end of the list keep their texts. The list
  // must not be longer than the fields, as the index is not checked.
  void SetGaps(const QStringList& gaps) {
    const auto fields = Form().GapFields();
    for (qsizetype k = 0; k < gaps.size(); ++k) {
      fields[static_cast<std::size_t>(k)]->SetText(gaps[k].toStdString());
    }
  }
  QStringList GapTexts() const {
    QStringList texts;
    for (const TEdit* field : Form().GapFields()) {
      texts << test::TextOf(field);
    }
    return texts;
  }
  // A snapshot of the inputs, taken before and after a run that fails, to show that it changed
  // none of them.
  QStringList FieldTexts() const {
    return GapTexts() << test::TextOf(Form().Edit1) << test::TextOf(Form().Edit2)
                      << test::TextOf(Form().Edit3) << test::TextOf(Form().Edit25);
  }
  void ClickErstelle() { QTest::mouseClick(test::Widget(Form().Button1), Qt::LeftButton); }

 private slots:
  void init() {
    // The separator is shared by the whole process, so it is set again for each test; "4,5" reads
    // as a number only with the comma.
    SetDecimalSeparator(',');
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    target_ = QDir(folder_->path()).filePath(QStringLiteral("QTW.qvlobj"));
    program_ = std::make_unique<test::TQtProgram>();
    Form().Edit25->SetText(target_.toStdString());
    Form().Show();
    QVERIFY(QTest::qWaitForWindowActive(test::Widget(Form())));
  }
  void cleanup() {
    // The program goes first, so that the folder its file name points into outlives it.
    program_.reset();
    folder_.reset();
  }

  void ClickWritesTheFileOfTheFieldTexts() {
    SetGaps({"5", "10", "5"});
    // Armed before the click: a box would run its modal loop inside the click, which could not
    // return until something closed the box.
    const auto box = test::CloseNextMessageBox();
    ClickErstelle();
    QVERIFY(!box->Shown);
    const QByteArray golden = ReadAll(QStringLiteral(DRAHTOLIN_GOLDEN_DIR "/Gaps5_10_5.qvlobj"));
    // Without this, an unreadable reference file and an unwritten target would compare equal, both
    // being empty.
    QVERIFY(!golden.isEmpty());
    QCOMPARE(ReadAll(target_), golden);
    QVERIFY(test::Widget(Form().Button1)->isEnabled());
  }

  // Edit26 is gap 21: with every gap filled, the file has N = 21 segments.
  void AllTwentyOneGapsReachTheRun() {
    SetGaps(QStringList(GapCount, QStringLiteral("1,5")));
    ClickErstelle();
    // 24 lines for each segment and 25 besides: 529 for 21 segments. Were one gap lost on the way,
    // 20 segments would give 505.
    QCOMPARE(ReadAll(target_).count("\r\n"), 24 * 21 + 25);
  }

  void FailedCheckShowsItsNoticeAndWritesNothing() {
    SetGaps({"4,5"});
    Form().Edit25->SetText("");
    const QStringList before = FieldTexts();
    const auto box = test::CloseNextMessageBox();
    ClickErstelle();
    QVERIFY(box->Shown);
    QCOMPARE(box->Caption, QStringLiteral("Drahtolin"));
    QCOMPARE(box->Text, QStringLiteral("Du solltest einen Dateinamen eingeben"));
    QCOMPARE(box->Icon, QMessageBox::NoIcon);
    QCOMPARE(box->Modality, Qt::ApplicationModal);
    QCOMPARE(FieldTexts(), before);
    QVERIFY(QDir(folder_->path()).isEmpty());
  }

  void ConversionErrorShowsTheErrorBoxAndTheWindowGoesOn() {
    SetGaps({"4,5"});
    Form().Edit3->SetText("1,2,3");
    const QStringList before = FieldTexts();
    const auto box = test::CloseNextMessageBox();
    ClickErstelle();
    QVERIFY(box->Shown);
    QCOMPARE(box->Text, QStringLiteral("'1,2,3' ist kein gültiger Gleitkommawert."));
    QCOMPARE(box->Icon, QMessageBox::Critical);
    QCOMPARE(box->Caption, QStringLiteral("Drahtolin"));
    QCOMPARE(box->Buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(FieldTexts(), before);
    QVERIFY(QDir(folder_->path()).isEmpty());
    QVERIFY(test::Widget(Form())->isVisible());

    Form().Edit3->SetText("5,35");  // corrected, and tried again
    ClickErstelle();
    QVERIFY(QFile::exists(target_));
  }

  void GapFieldsShowTheirNormalisedTextsAfterARun_data() {
    QTest::addColumn<QStringList>("gaps");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QStringList>("after");
    // 18 zeros, which with the three texts before them make up the 21 gaps.
    QStringList zeros(GapCount - 3, QStringLiteral("0"));
    // The "0" in gap 2 ends the track list, so the "3" behind it becomes "0". In the next row the
    // "5" is cleared although "x" then fails to convert.
    QTest::newRow("file written") << QStringList{"4,5", "0", "3"} << QString()
                                  << (QStringList{"4,5", "0", "0"} + zeros);
    QTest::newRow("conversion error after the normalisation")
        << QStringList{"x", "0", "5"} << QStringLiteral("'x' ist kein gültiger Gleitkommawert.")
        << (QStringList{"x", "0", "0"} + zeros);
  }
  void GapFieldsShowTheirNormalisedTextsAfterARun() {
    QFETCH(QStringList, gaps);
    QFETCH(QString, errorText);
    QFETCH(QStringList, after);
    SetGaps(gaps);
    const auto box = test::CloseNextMessageBox();
    ClickErstelle();
    QCOMPARE(GapTexts(), after);
    // An empty errorText stands for a successful run: no box, an empty recorded text and a written
    // file.
    QCOMPARE(box->Shown, !errorText.isEmpty());
    QCOMPARE(box->Text, errorText);
    QCOMPARE(QFile::exists(target_), errorText.isEmpty());
  }
};

}  // namespace
}  // namespace drahtolin

QTEST_MAIN(drahtolin::GenerateTest)
#include "generate_test.moc"
