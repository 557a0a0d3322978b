#include "cli/RunCli.h"

#include <iostream>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/RunDrawing.h"
#include "cli/RunError.h"
#include "cli/TableCommand.h"
#include "frontend/ConsoleHost.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "table/TableTargets.h"

namespace drahtolin {

namespace {

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        bool errIsTerminal) {
  TCliOptions options = ParseCliOptions(arguments);
  if (options.Help) {
    out << CliUsageText(options.DecimalSeparator.value_or(DecimalSeparator()));
    return cliexit::Written;
  }
  if (options.Version) {
    out << "drahtolin-cli " DRAHTOLIN_VERSION "\n";
    return cliexit::Written;
  }
  if (options.DecimalSeparator.has_value()) {
    SetDecimalSeparator(*options.DecimalSeparator);
  }
  if (options.TablePath) {
    return RunTable(options, std::cin, err, errIsTerminal);
  }
  if (options.SvgPath &&
      SameTarget(SystemTableFileSystem(), options.Input.FileNameText, *options.SvgPath)) {
    throw ECliUsageError("--output und --svg nennen dieselbe Datei");
  }
  const THeadspanInput texts = options.Input;
  TConsoleHost host(err, options.Input);
  GenerateHeadspan(options.Input, host);
  if (host.NoticeShown()) {
    return cliexit::InputRejected;
  }
  if (options.SvgPath) {
    return WriteDrawingOfRun(texts, texts.FileNameText, *options.SvgPath, err);
  }
  return cliexit::Written;
}

}  // namespace

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  try {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Run(arguments, out, err, errIsTerminal);
  } catch (const ECliUsageError& error) {
    err << "drahtolin-cli: " << error.Message() << "\nHilfe: drahtolin-cli --help\n";
    return cliexit::UsageError;
  } catch (...) {
    const TRunError error = CurrentRunError();
    err << error.Text << '\n';
    return error.Status;
  }
}

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
  return RunCli(argc, argv, out, err, false);
}

}  // namespace drahtolin
