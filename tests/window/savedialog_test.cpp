// "festlegen ...": the save dialog's settings, its confirm and cancel paths and the path it
// remembers.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "WindowTestSupport.h"
#include "window/Unit1.h"

namespace drahtolin {
namespace {

// What the dialog offered when it opened.
struct TOpenedDialog {
  bool Opened = false;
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

// Answers the next file dialog: `answer` types a name and confirms, or cancels. Qt's dialog
// may still be loading its folder when first answered and then stay open, so the answer is
// repeated until the dialog has closed.
std::shared_ptr<TOpenedDialog> AnswerNextFileDialog(std::function<void(QFileDialog&)> answer) {
  auto opened = std::make_shared<TOpenedDialog>();
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll,
                   [opened, poll, answer, answered = QPointer<QFileDialog>()]() mutable {
                     if (opened->Opened && (answered.isNull() || !answered->isVisible())) {
                       poll->stop();
                       poll->deleteLater();
                       return;
                     }
                     auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                     if (dialog == nullptr || !dialog->isVisible()) {
                       return;
                     }
                     if (!opened->Opened) {
                       opened->Opened = true;
                       answered = dialog;
                       opened->TypedName =
                           dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                       opened->Directory = dialog->directory().absolutePath();
                       opened->NameFilters = dialog->nameFilters();
                       opened->SelectedFilter = dialog->selectedNameFilter();
                       opened->DefaultSuffix = dialog->defaultSuffix();
                       opened->Mode = dialog->acceptMode();
                       opened->Options = dialog->options();
                       opened->SidebarShown =
                           dialog->findChild<QWidget*>(QStringLiteral("sidebar"))->isVisible();
                       opened->SizeGrip = dialog->isSizeGripEnabled();
                       opened->Modal = dialog->isModal();
                     }
                     answer(*dialog);
                   });
  poll->start(20);
  return opened;
}

// Types the path into the name field, as the user does (selectFile leaves a focused field
// alone), and confirms.
std::function<void(QFileDialog&)> Confirm(const QString& path) {
  return [path](QFileDialog& dialog) {
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept, with its checks
  };
}
void Cancel(QFileDialog& dialog) {
  dialog.reject();
}

class SaveDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form_;
  QTemporaryDir folder_;

  QString InFolder(const QString& name) const { return QDir(folder_.path()).filePath(name); }
  void ClickFestlegen() { QTest::mouseClick(form_->Button2, Qt::LeftButton); }

 private slots:
  void initTestCase() {
    InitializeApplication(*qApp);
    QVERIFY(folder_.isValid());
  }
  void init() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void FirstCancelLeavesTheFieldAsItWas() {
    const auto opened = AnswerNextFileDialog(Cancel);
    ClickFestlegen();
    QVERIFY(opened->Opened);
    QCOMPARE(opened->TypedName, QString());  // the field's text is not handed in
    QCOMPARE(form_->Edit25->text(), QStringLiteral("QTW.qvlobj"));
  }

  void DialogIsAModalSaveDialogForObjectFiles() {
    const auto opened = AnswerNextFileDialog(Cancel);
    ClickFestlegen();
    QVERIFY(opened->Opened);
    QVERIFY(opened->Modal);
    QCOMPARE(opened->Mode, QFileDialog::AcceptSave);
    QCOMPARE(opened->NameFilters, QStringList{QStringLiteral("*.qvlobj")});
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
    QCOMPARE(form_->Edit25->text(), InFolder(expected));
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
    QVERIFY(!question->Shown);
    QCOMPARE(form_->Edit25->text(), existing.fileName());
  }

  // Within one window the dialog reopens at its last confirmed path, whatever the field
  // holds and however often it was cancelled since.
  void DialogRemembersItsLastConfirmedPath() {
    const QString confirmed = InFolder("gemerkt.qvlobj");
    AnswerNextFileDialog(Confirm(confirmed));
    ClickFestlegen();
    QCOMPARE(form_->Edit25->text(), confirmed);

    form_->Edit25->setText(QStringLiteral("anders.qvlobj"));
    for (int attempt = 0; attempt < 2; ++attempt) {
      const auto opened = AnswerNextFileDialog(Cancel);
      ClickFestlegen();
      QVERIFY(opened->Opened);
      QCOMPARE(opened->TypedName, QStringLiteral("gemerkt.qvlobj"));
      QCOMPARE(opened->Directory, QDir(folder_.path()).absolutePath());
      QCOMPARE(form_->Edit25->text(), QStringLiteral("anders.qvlobj"));
    }
  }
};

}  // namespace
}  // namespace drahtolin

QTEST_MAIN(drahtolin::SaveDialogTest)
#include "savedialog_test.moc"
