#include "qt/QtSaveDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace drahtolin::qt {
namespace {

// Qt reads the pattern of a filter from the parentheses; a label that is the pattern itself
// is shown once.
QString NameFilter(const TSaveDialogSettings& settings) {
  const QString label = QString::fromStdString(settings.FilterLabel);
  const QString pattern = QString::fromStdString(settings.FilterPattern);
  return label == pattern ? pattern : label + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

TQtSaveDialogAnswerer& Answerer() {
  static TQtSaveDialogAnswerer answerer;
  return answerer;
}

}  // namespace

void AnswerQtSaveDialogsWith(TQtSaveDialogAnswerer answerer) {
  Answerer() = std::move(answerer);
}

bool ExecuteQtSaveDialog(QWidget* owner, const TSaveDialogSettings& settings,
                         std::string& fileName) {
  if (const TQtSaveDialogAnswerer& answerer = Answerer()) {
    const std::optional<std::string> answer = answerer(fileName);
    if (!answer) {
      return false;
    }
    fileName = *answer;
    return true;
  }
  // Qt's own dialog behaves alike on every desktop and has no read-only box to hide; no title
  // and no start folder of its own, so Qt's defaults for a save dialog apply.
  QFileDialog dialog(owner);
  QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
  if (!settings.OverwritePrompt) {
    options |= QFileDialog::DontConfirmOverwrite;
  }
  dialog.setOptions(options);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(QStringList{NameFilter(settings)});
  dialog.setDefaultSuffix(QString::fromStdString(settings.DefaultExt));
  dialog.setSizeGripEnabled(settings.EnableSizing);
  if (!settings.EnableSizing) {
    dialog.setFixedSize(dialog.sizeHint());
  }
  if (auto* places = dialog.findChild<QWidget*>(QStringLiteral("sidebar"))) {
    places->setVisible(settings.ShowPlacesBar);
  }
  if (!fileName.empty()) {
    dialog.selectFile(QString::fromStdString(fileName));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return false;
  }
  fileName = dialog.selectedFiles().first().toStdString();
  return true;
}

}  // namespace drahtolin::qt
