#include "window/SaveDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace drahtolin {

TSaveDialog::TSaveDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

bool TSaveDialog::Execute() {
  // Qt's own dialog behaves alike on every desktop and offers no read-only box; no title and
  // no start folder of its own, so Qt's defaults for a save dialog apply.
  QFileDialog dialog(owner_);
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(QStringList{QStringLiteral("*.qvlobj")});
  dialog.setDefaultSuffix(QStringLiteral("qvlobj"));
  dialog.setSizeGripEnabled(true);
  if (auto* places = dialog.findChild<QWidget*>(QStringLiteral("sidebar"))) {
    places->hide();
  }
  if (!fileName_.isEmpty()) {
    dialog.selectFile(fileName_);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return false;
  }
  fileName_ = dialog.selectedFiles().first();
  return true;
}

}  // namespace drahtolin
