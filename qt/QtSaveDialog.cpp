#include "qt/QtSaveDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace drahtolin::qt {
namespace {

// Qt reads the pattern of a filter from the parentheses; a label that is the pattern itself
// is shown once.
QString NameFilter(const std::string& filterLabel, const std::string& filterPattern) {
  const QString label = QString::fromStdString(filterLabel);
  const QString pattern = QString::fromStdString(filterPattern);
  if (label == pattern || label.endsWith(QStringLiteral("(") + pattern + QLatin1Char(')'))) {
    return label;
  }
  return label + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

QStringList NameFilters(const TSaveDialogSettings& settings) {
  QStringList filters{NameFilter(settings.FilterLabel, settings.FilterPattern)};
  for (const TSaveDialogFilter& filter : settings.MoreFilters) {
    filters.append(NameFilter(filter.Label, filter.Pattern));
  }
  return filters;
}

// The suffix of a name typed without one follows the file type chosen ("*.glb" gives "glb").
QString SuffixOf(const QString& nameFilter, const QString& fallback) {
  const qsizetype star = nameFilter.lastIndexOf(QStringLiteral("*."));
  const qsizetype close = nameFilter.indexOf(QLatin1Char(')'), star);
  if (star < 0) {
    return fallback;
  }
  return nameFilter.mid(star + 2, close < 0 ? -1 : close - star - 2);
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
  dialog.setNameFilters(NameFilters(settings));
  const QString defaultSuffix = QString::fromStdString(settings.DefaultExt);
  dialog.setDefaultSuffix(defaultSuffix);
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, defaultSuffix](const QString& filter) {
                     dialog.setDefaultSuffix(SuffixOf(filter, defaultSuffix));
                   });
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
