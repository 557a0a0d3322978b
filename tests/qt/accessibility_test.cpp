// What the Qt backend hands a screen reader: every field's name and description, the drawing's
// description, a written file announced with nothing shown, the error box's icon named.
#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "QtTestSupport.h"

namespace drahtolin {
namespace {

QString AccessibleText(QWidget* widget, QAccessible::Text kind) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(kind) : QString();
}

class AccessibilityTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TQtProgram> program_;
  TForm1& Form() const { return program_->Form(); }

 private slots:
  void init() {
    program_ = std::make_unique<test::TQtProgram>();
    Form().Show();
    QVERIFY(QTest::qWaitForWindowExposed(test::Widget(Form())));
  }
  void cleanup() { program_.reset(); }

  // 25 fields, each with a name of its own: what they are, not their place.
  void EveryEditFieldHasItsOwnNameAndItsUnit() {
    const QList<QLineEdit*> edits = test::Widget(Form())->findChildren<QLineEdit*>();
    QCOMPARE(edits.size(), 25);
    QSet<QString> names;
    for (QLineEdit* edit : edits) {
      const QString name = AccessibleText(edit, QAccessible::Name);
      QVERIFY2(!name.isEmpty(), qPrintable(edit->objectName()));
      names.insert(name);
      if (edit != test::Widget(Form().Edit25)) {
        QCOMPARE(AccessibleText(edit, QAccessible::Description),
                 QStringLiteral("Meter, Dezimaltrennzeichen Komma"));
      }
    }
    QCOMPARE(names.size(), 25);
    QCOMPARE(AccessibleText(test::Widget(Form().Edit26), QAccessible::Name),
             QStringLiteral("Abstand 21 von Gleis 20 bis Mast"));
    QCOMPARE(AccessibleText(test::Widget(Form().Edit3), QAccessible::Name),
             QStringLiteral("Fahrdrahthöhe"));
    // The screen shows no name: the fields hold their texts.
    QCOMPARE(test::TextOf(Form().Edit5), QStringLiteral("0"));
  }

  void DrawingIsDescribedAsTheTextsChange() {
    QWidget* preview = test::Widget(Form().Preview);
    // A picture among the window's children, not a filler that object navigation passes.
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(preview);
    QVERIFY(picture != nullptr);
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QVERIFY(picture->imageInterface() != nullptr);
    QCOMPARE(picture->parent()->object(), test::Widget(Form()));
    QCOMPARE(picture->imageInterface()->imageDescription(),
             QStringLiteral("Bitte Gleisabstände eingeben!"));
    QCOMPARE(AccessibleText(preview, QAccessible::Name), QStringLiteral("Vorschau"));
    QCOMPARE(AccessibleText(preview, QAccessible::Description),
             QStringLiteral("Bitte Gleisabstände eingeben!"));
    Form().Edit5->SetText("4,5");
    QCOMPARE(AccessibleText(preview, QAccessible::Description),
             QStringLiteral("kein Gleis, Spannweite 4,50 m, Abstand 4,50 m, Fahrdrahthöhe 5,35 m, "
                            "Höhe oberes Richtseil 7,75 m, Durchhang 4,20 m"));
  }

  // Nothing is shown; the widget with the focus carries the news as its description, since a
  // screen reader speaks a changed description only of that one, and takes its own back once
  // the focus moved on. (The change events need a bridge, which Qt's offscreen platform
  // lacks; the AT-SPI test hears them.)
  void WrittenFileIsAnnouncedWithNothingShown() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("a.qvlobj"));
    const QString place =
        QStringLiteral("Datei a.qvlobj im Ordner ") + QFileInfo(folder.path()).canonicalFilePath();
    const QString news = place + QStringLiteral(" geschrieben");
    // Once the file is there, every run replaces it.
    const QString replaced = place + QStringLiteral(" ersetzt");
    Form().Edit5->SetText("4,5");
    Form().Edit25->SetText(target.toStdString());
    QWidget* button = test::Widget(Form().Button1);
    QWidget* preview = test::Widget(Form().Preview);
    const QString drawing = AccessibleText(preview, QAccessible::Description);
    button->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), button);
    const int windowsBefore = QApplication::topLevelWidgets().size();
    Form().Button1->Click();
    QVERIFY(QFile::exists(target));
    QCOMPARE(AccessibleText(button, QAccessible::Description), news);
    QCOMPARE(AccessibleText(preview, QAccessible::Description), drawing);
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Written again: the file is replaced.
    Form().Button1->Click();
    QCOMPARE(AccessibleText(button, QAccessible::Description), replaced);
    test::Widget(Form().Edit5)->setFocus();
    QTRY_COMPARE(AccessibleText(button, QAccessible::Description),
                 QStringLiteral("Schreibt die Objektdatei"));
    QCOMPARE(AccessibleText(test::Widget(Form().Edit5), QAccessible::Description),
             QStringLiteral("Meter, Dezimaltrennzeichen Komma"));

    // Nothing in the window has the focus: the drawing carries the news, until its own
    // description follows the texts again.
    QApplication::focusWidget()->clearFocus();
    QCOMPARE(QApplication::focusWidget(), nullptr);
    Form().Button1->Click();
    QCOMPARE(AccessibleText(preview, QAccessible::Description), replaced);
    Form().Edit5->SetText("5");
    QVERIFY(AccessibleText(preview, QAccessible::Description).startsWith("kein Gleis"));
  }

  void ErrorBoxNamesItsStopIcon() {
    auto box = test::CloseNextMessageBox();
    program_->Application().ShowException("Gleitkommaüberlauf");
    QVERIFY(box->Shown);
    QCOMPARE(box->Icon, QMessageBox::Critical);
    QCOMPARE(box->IconName, QStringLiteral("Fehler"));
    QCOMPARE(box->Description, QStringLiteral("Fehler"));
    // The message box shows no icon, so it names none, and is no error.
    box = test::CloseNextMessageBox();
    Form().ShowNotice("Bitte Eingabe machen!");
    QVERIFY(box->Shown);
    QCOMPARE(box->IconName, QString());
    QCOMPARE(box->Description, QString());
  }
};

}  // namespace
}  // namespace drahtolin

QTEST_MAIN(drahtolin::AccessibilityTest)
#include "accessibility_test.moc"
