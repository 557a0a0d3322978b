// Saves a picture of the X screen or a part of it, for the window's screenshots in docs/
// (scripts/screenshots.sh) and the end-to-end test's:
//   qt_screen_capture out.png [left top width height]
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <iostream>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2 && argc != 6) {
    std::cerr << "Aufruf: qt_screen_capture Datei.png [links oben breite hoehe]\n";
    return 2;
  }
  QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0);
  if (argc == 6) {
    picture = picture.copy(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                           std::atoi(argv[5]));
  }
  return picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
