#include "cli/RunCli.h"

#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/ConsoleHost.h"
#include "cli/GuidePath.h"
#include "cli/InfoOutput.h"
#include "cli/RunDrawing.h"
#include "cli/RunError.h"
#include "cli/StandardOutputFileApi.h"
#include "cli/TableCommand.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"

namespace drahtolin {

namespace {

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        bool errIsTerminal) {
  TCliOptions options = ParseCliOptions(arguments);
  if (options.Help) {
    return WriteInfoText("drahtolin-cli",
                         CliUsageText(options.DecimalSeparator.value_or(DecimalSeparator())) +
                             "\nAnleitung: " + GuidePath() + "\n",
                         out, err);
  }
  if (options.Version) {
    return WriteInfoText("drahtolin-cli", "drahtolin-cli " DRAHTOLIN_VERSION "\n", out, err);
  }
  if (options.DecimalSeparator.has_value()) {
    SetDecimalSeparator(*options.DecimalSeparator);
  }
  if (options.TablePath) {
    return RunTable(options, err, errIsTerminal);
  }
  const THeadspanInput texts = options.Input;
  TConsoleHost host(err, options.Input);
  TStandardOutputFileApi fileApi;
  GenerateHeadspan(options.Input, host, fileApi);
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
