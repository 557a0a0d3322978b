#include <QApplication>
#include <iostream>

#include "window/Application.h"
#include "window/DisplayCheck.h"
#include "window/Unit1.h"

int main(int argc, char** argv) {
  if (const auto message = drahtolin::NoDisplayMessage()) {
    std::cerr << *message << '\n';
    return 1;
  }
  // Qt takes its own options (-platform, -display, ...); the program has none of its own.
  drahtolin::BeginStartupWatch();
  QApplication application(argc, argv);
  drahtolin::EndStartupWatch();
  drahtolin::InitializeApplication(application);
  drahtolin::Form1 = new drahtolin::TForm1;
  drahtolin::Form1->show();
  const int exitCode = QApplication::exec();
  delete drahtolin::Form1;
  drahtolin::Form1 = nullptr;
  return exitCode;
}
