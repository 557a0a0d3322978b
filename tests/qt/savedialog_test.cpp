// "festlegen ...": the save dialog's settings, its confirm and cancel paths and the path it
// remembers.
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "QtTestSupport.h"

namespace drahtolin {
namespace {

// What the dialog offered when it opened.
struct TOpenedDialog {
  bool Opened = false;
  // Why the test could not answer the dialog as planned: a child it reads is missing, or
  // the dialog stayed open past the deadline. The dialog is then cancelled.
  QString Problem;
  QString TypedName;
  QString Directory;
  QStringList NameFilters;
  QString SelectedFilter;
  QString DefaultSuffix;
  QFileDialog::AcceptMode Mode = QFileDialog::AcceptOpen;
  QFileDialog::Options Options;
  bool SidebarShown = true;
  bool SizeGrip = false;
  bool Modal = false;
};

// Qt's own children of its file dialog, which the test reads and types into.
QLineEdit* FileNameEdit(QFileDialog& dialog) {
  return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}
QWidget* Sidebar(QFileDialog& dialog) {
  return dialog.findChild<QWidget*>(QStringLiteral("sidebar"));
}

// An answer types a name and confirms, or cancels; false when it could not.
using TAnswer = std::function<bool(QFileDialog&)>;

// Answers the next file dialog. Qt's dialog may still be loading its folder when first
// answered and then stay open, so the answer is repeated until the dialog has closed; one
// still open after the deadline, or one the answer cannot handle, is cancelled, so that the
// test fails instead of hanging.
std::shared_ptr<TOpenedDialog> AnswerNextFileDialog(TAnswer answer) {
  auto opened = std::make_shared<TOpenedDialog>();
  auto* poll = new QTimer(qApp);
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(poll, &QTimer::timeout, poll,
                   [opened, poll, answer, started, answered = QPointer<QFileDialog>()]() mutable {
                     const auto stop = [poll] {
                       poll->stop();
                       poll->deleteLater();
                     };
                     if (opened->Opened && (answered.isNull() || !answered->isVisible())) {
                       stop();
                       return;
                     }
                     if (!opened->Opened && started->elapsed() > test::BoxDeadlineMs) {
                       stop();  // no dialog came
                       return;
                     }
                     auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                     if (dialog == nullptr || !dialog->isVisible()) {
                       return;
                     }
                     if (!opened->Opened) {
                       opened->Opened = true;
                       answered = dialog;
                       started->restart();
                       QLineEdit* name = FileNameEdit(*dialog);
                       QWidget* sidebar = Sidebar(*dialog);
                       if (name == nullptr || sidebar == nullptr) {
                         opened->Problem =
                             QStringLiteral("Qt's file dialog has no fileNameEdit or sidebar");
                         dialog->reject();
                         return;
                       }
                       opened->TypedName = name->text();
                       opened->Directory = dialog->directory().absolutePath();
                       opened->NameFilters = dialog->nameFilters();
                       opened->SelectedFilter = dialog->selectedNameFilter();
                       opened->DefaultSuffix = dialog->defaultSuffix();
                       opened->Mode = dialog->acceptMode();
                       opened->Options = dialog->options();
                       opened->SidebarShown = sidebar->isVisible();
                       opened->SizeGrip = dialog->isSizeGripEnabled();
                       opened->Modal = dialog->isModal();
                     }
                     if (started->elapsed() > test::BoxDeadlineMs) {
                       opened->Problem = QStringLiteral("the dialog did not close on its answer");
                       dialog->reject();
                     } else if (!answer(*dialog)) {
                       opened->Problem = QStringLiteral("the answer found no field to type into");
                       dialog->reject();
                     }
                   });
  poll->start(20);
  return opened;
}

// Types the path into the name field, as the user does (selectFile leaves a focused field
// alone), and confirms.
TAnswer Confirm(const QString& path) {
  return [path](QFileDialog& dialog) {
    QLineEdit* name = FileNameEdit(dialog);
    if (name == nullptr) {
      return false;
    }
    name->setText(path);
    static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept, with its checks
    return true;
  };
}
// Chooses the file type at this place in the list as a user does, then confirms the path.
TAnswer ChooseTypeAndConfirm(int type, const QString& path) {
  return [type, path](QFileDialog& dialog) {
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (types == nullptr) {
      return false;
    }
    // Arrow keys on the closed list choose as a click does (QComboBox::activated).
    types->setFocus();
    for (int step = types->currentIndex(); step < type; ++step) {
      QTest::keyClick(types, Qt::Key_Down);
    }
    return Confirm(path)(dialog);
  };
}
bool Cancel(QFileDialog& dialog) {
  dialog.reject();
  return true;
}

class SaveDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TQtProgram> program_;
  QTemporaryDir folder_;

  TForm1& Form() const { return program_->Form(); }
  QString InFolder(const QString& name) const { return QDir(folder_.path()).filePath(name); }
  QString FileNameText() const { return test::TextOf(Form().Edit25); }
  void ClickFestlegen() { QTest::mouseClick(test::Widget(Form().Button2), Qt::LeftButton); }

 private slots:
  void initTestCase() { QVERIFY(folder_.isValid()); }
  void init() {
    program_ = std::make_unique<test::TQtProgram>();
    Form().Show();
    QVERIFY(QTest::qWaitForWindowActive(test::Widget(Form())));
  }
  void cleanup() { program_.reset(); }

  void FirstCancelLeavesTheFieldAsItWas() {
    const auto opened = AnswerNextFileDialog(Cancel);
    ClickFestlegen();
    QVERIFY(opened->Opened);
    QVERIFY2(opened->Problem.isEmpty(), qPrintable(opened->Problem));
    QCOMPARE(opened->TypedName, QString());  // the field's text is not handed in
    QCOMPARE(FileNameText(), QStringLiteral("QTW.qvlobj"));
  }

  void DialogIsAModalSaveDialogForObjectFiles() {
    const auto opened = AnswerNextFileDialog(Cancel);
    ClickFestlegen();
    QVERIFY(opened->Opened);
    QVERIFY2(opened->Problem.isEmpty(), qPrintable(opened->Problem));
    QVERIFY(opened->Modal);
    QCOMPARE(opened->Mode, QFileDialog::AcceptSave);
    QCOMPARE(opened->NameFilters,
             (QStringList{QStringLiteral("*.qvlobj"), QStringLiteral("glTF-Binärdatei (*.glb)"),
                          QStringLiteral("Wavefront OBJ (*.obj)")}));
    QCOMPARE(opened->SelectedFilter, QStringLiteral("*.qvlobj"));
    QCOMPARE(opened->DefaultSuffix, QStringLiteral("qvlobj"));
    QVERIFY(opened->Options.testFlag(QFileDialog::DontConfirmOverwrite));
    QVERIFY(opened->Options.testFlag(QFileDialog::DontUseNativeDialog));
    QVERIFY(!opened->SidebarShown);
    QVERIFY(opened->SizeGrip);
  }

  void ConfirmedPathGoesIntoTheFieldUnchanged_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with extension") << "a.qvlobj"
                                    << "a.qvlobj";
    QTest::newRow("default extension added") << "b"
                                             << "b.qvlobj";
    QTest::newRow("characters the filter refuses") << "C:\\x?y.qvlobj"
                                                   << "C:\\x?y.qvlobj";
  }
  void ConfirmedPathGoesIntoTheFieldUnchanged() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const auto opened = AnswerNextFileDialog(Confirm(InFolder(typed)));
    ClickFestlegen();
    QVERIFY(opened->Opened);
    QVERIFY2(opened->Problem.isEmpty(), qPrintable(opened->Problem));
    QCOMPARE(FileNameText(), InFolder(expected));
  }

  // A name typed without an extension takes that of the file type chosen.
  void ChosenFileTypeGivesItsExtension_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("glTF") << 1 << "c.glb";
    QTest::newRow("OBJ") << 2 << "c.obj";
    QTest::newRow("object file") << 0 << "c.qvlobj";
  }
  void ChosenFileTypeGivesItsExtension() {
    QFETCH(int, type);
    QFETCH(QString, expected);
    const auto opened = AnswerNextFileDialog(ChooseTypeAndConfirm(type, InFolder("c")));
    ClickFestlegen();
    QVERIFY(opened->Opened);
    QVERIFY2(opened->Problem.isEmpty(), qPrintable(opened->Problem));
    QCOMPARE(FileNameText(), InFolder(expected));
  }

  void ExistingFileIsTakenWithoutAQuestion() {
    QFile existing(InFolder("vorhanden.qvlobj"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Should a question come, "Yes" lets the dialog close, so that the test fails, not hangs.
    const auto question = test::CloseNextMessageBox(Qt::Key_Y);
    const auto opened = AnswerNextFileDialog(Confirm(existing.fileName()));
    ClickFestlegen();
    QVERIFY(opened->Opened);
    QVERIFY2(opened->Problem.isEmpty(), qPrintable(opened->Problem));
    QVERIFY(!question->Shown);
    QCOMPARE(FileNameText(), existing.fileName());
  }

  // Within one window the dialog reopens at its last confirmed path, whatever the field
  // holds and however often it was cancelled since.
  void DialogRemembersItsLastConfirmedPath() {
    const QString confirmed = InFolder("gemerkt.qvlobj");
    const auto first = AnswerNextFileDialog(Confirm(confirmed));
    ClickFestlegen();
    QVERIFY2(first->Problem.isEmpty(), qPrintable(first->Problem));
    QCOMPARE(FileNameText(), confirmed);
    QCOMPARE(QString::fromStdString(Form().SaveDialog1->FileName), confirmed);

    Form().Edit25->SetText("anders.qvlobj");
    for (int attempt = 0; attempt < 2; ++attempt) {
      const auto opened = AnswerNextFileDialog(Cancel);
      ClickFestlegen();
      QVERIFY(opened->Opened);
      QVERIFY2(opened->Problem.isEmpty(), qPrintable(opened->Problem));
      QCOMPARE(opened->TypedName, QStringLiteral("gemerkt.qvlobj"));
      QCOMPARE(opened->Directory, QDir(folder_.path()).absolutePath());
      QCOMPARE(FileNameText(), QStringLiteral("anders.qvlobj"));
    }
  }
};

}  // namespace
}  // namespace drahtolin

QTEST_MAIN(drahtolin::SaveDialogTest)
#include "savedialog_test.moc"
