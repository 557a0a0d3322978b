#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace drahtolin {

// A modal save-file dialog for object files. It remembers the path last confirmed in it and
// opens there again; nothing else is handed in.
class TSaveDialog : public QObject {
 public:
  explicit TSaveDialog(QWidget* owner);

  // Shows the dialog; true when the user confirmed a file, whose full path is then FileName().
  bool Execute();
  const QString& FileName() const { return fileName_; }

 private:
  QWidget* owner_;
  QString fileName_;
};

}  // namespace drahtolin
