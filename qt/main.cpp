// drahtolin, the window program on Qt 6 Widgets: the main form of Unit1 on the Qt backend.
#include <unistd.h>
#include <QApplication>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "controls/Application.h"
#include "generator/DecimalSeparator.h"
#include "mainform/Unit1.h"
#include "platform/posix/StandardStream.h"
#include "program/WindowProgramInfo.h"
#include "qt/DisplayCheck.h"
#include "qt/QtBackend.h"

int main(int argc, char** argv) {
  using namespace drahtolin;
  using namespace drahtolin::qt;
  // --help and --version need no display, and open no window.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  TPosixStandardStream out(STDOUT_FILENO);
  TPosixStandardStream err(STDERR_FILENO);
  if (const auto status = AnswerWindowProgramInfo(arguments, out, err)) {
    return *status;
  }
  if (const auto message = NoDisplayMessage()) {
    std::cerr << *message << '\n';
    return 1;
  }
  // A file size limit would end the program with SIGXFSZ in the middle of a write; ignored,
  // the write fails with EFBIG instead and the error box reports it.
  std::signal(SIGXFSZ, SIG_IGN);
  // Qt takes its own options (-platform, -display, ...); the program has only the two above.
  BeginStartupWatch();
  QApplication qtApplication(argc, argv);
  EndStartupWatch();
  TQtBackend backend(qtApplication);

  TApplication Application(backend);
  Application.Title = "Drahtolin";
  Application.OnSettingsChange = [] { AdoptRegionalSettings(); };
  Application.CreateForm(Form1);
  return Application.Run();
}
