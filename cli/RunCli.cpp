#include "cli/RunCli.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/RunDrawing.h"
#include "cli/RunError.h"
#include "cli/StandardOutputFileApi.h"
#include "cli/TableCommand.h"
#include "generator/DecimalParsing.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "program/GuidePath.h"
#include "program/InfoOutput.h"
#include "run/ConsoleHost.h"
#include "run/ConversionErrorText.h"
#include "table/TableTargets.h"

namespace drahtolin {

namespace {

int Run(const std::vector<std::string>& arguments, TTextOutput& out, TTextOutput& err,
        bool errIsTerminal) {
  TCliOptions options = ParseCliOptions(arguments);
  // The one given, else the regional settings' one: the defaults are written with it too.
  // Not value_or: its argument would read the regional settings even when one is given.
  const auto separatorInForce = [&options] {
    return options.DecimalSeparator ? *options.DecimalSeparator : DecimalSeparator();
  };
  if (options.Help) {
    return WriteInfoText("drahtolin-cli",
                         CliUsageText(separatorInForce()) + "\nAnleitung: " + GuidePath() + "\n",
                         out, err);
  }
  if (options.Version) {
    return WriteInfoText("drahtolin-cli", VersionText("drahtolin-cli"), out, err);
  }
  const char separator = separatorInForce();
  SetDecimalSeparator(separator);
  if (options.TablePath) {
    return RunTable(options, stdin, err, errIsTerminal);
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
    err.Write(ConversionErrorText(error, separator, OptionOfText(options, error.Text())) + '\n');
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

int RunCli(int argc, char** argv, TTextOutput& out, TTextOutput& err, bool errIsTerminal) {
  try {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Run(arguments, out, err, errIsTerminal);
  } catch (const ECliUsageError& error) {
    err.Write("drahtolin-cli: " + error.Message() + "\nHilfe: drahtolin-cli --help\n");
    return cliexit::UsageError;
  } catch (...) {
    const TRunError error = CurrentRunError();
    err.Write(error.Text + '\n');
    return error.Status;
  }
}

int RunCli(int argc, char** argv, TTextOutput& out, TTextOutput& err) {
  return RunCli(argc, argv, out, err, false);
}

}  // namespace drahtolin
