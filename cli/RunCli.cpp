#include "cli/RunCli.h"

#include <iostream>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/GuidePath.h"
#include "cli/InfoOutput.h"
#include "cli/RunDrawing.h"
#include "cli/RunError.h"
#include "cli/StandardOutputFileApi.h"
#include "cli/TableCommand.h"
#include "generator/DecimalParsing.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "run/ConsoleHost.h"
#include "run/ConversionErrorText.h"
#include "table/TableTargets.h"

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
  // The one given, else the regional settings' one: the defaults are written with it too.
  const char separator = options.DecimalSeparator.value_or(DecimalSeparator());
  SetDecimalSeparator(separator);
  if (options.TablePath) {
    return RunTable(options, std::cin, err, errIsTerminal);
  }
  if (options.SvgPath &&
      SameTarget(SystemTableFileSystem(), options.Input.FileNameText, *options.SvgPath)) {
    throw ECliUsageError("--output und --svg nennen dieselbe Datei");
  }
  UseDefaultTexts(options, separator);
  THeadspanInput input = options.Input;
  TConsoleHost host(err, input);
  TStandardOutputFileApi fileApi;
  try {
    GenerateHeadspan(input, host, fileApi);
  } catch (const EConvertError& error) {
    err << ConversionErrorText(error, separator, OptionOfText(options, error.Text())) << '\n';
    return cliexit::ConversionError;
  }
  if (host.NoticeShown()) {
    return cliexit::InputRejected;
  }
  if (options.SvgPath) {
    const THeadspanInput& texts = options.Input;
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
