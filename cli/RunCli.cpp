#include "cli/RunCli.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/RunDrawing.h"
#include "cli/RunError.h"
#include "cli/StandardOutputFileApi.h"
#include "cli/TableCommand.h"
#include "drawing/HeadspanHints.h"
#include "generator/DecimalParsing.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "model3d/HeadspanFiles.h"
#include "program/GuidePath.h"
#include "program/InfoOutput.h"
#include "run/ConsoleHost.h"
#include "run/ConversionErrorText.h"
#include "table/TableTargets.h"

namespace drahtolin {

namespace {

// --output writes the object file, and so does a run that names no other format. Without
// --output the 3D file's name is the one the run's checks read.
THeadspanTargets TargetsOf(TCliOptions& options) {
  THeadspanTargets targets;
  targets.Glb = options.GlbPath.value_or("");
  targets.Obj = options.ObjPath.value_or("");
  const bool outputGiven = std::find(options.RunTextOptions.begin(), options.RunTextOptions.end(),
                                     "--output") != options.RunTextOptions.end();
  targets.ObjectFile = outputGiven || (!options.GlbPath && !options.ObjPath);
  if (!targets.ObjectFile) {
    options.Input.FileNameText = options.GlbPath ? *options.GlbPath : *options.ObjPath;
  }
  return targets;
}

// Two options that name one file would write it twice, the second over the first; the OBJ's
// material library and texture count as its own.
void RefuseSharedTargets(const TCliOptions& options, const THeadspanTargets& targets) {
  // The standard output holds one file; an OBJ is three.
  if (options.ObjPath && *options.ObjPath == TStandardOutputFileApi::Name) {
    throw ECliUsageError(
        "--obj schreibt drei Dateien (.obj, .mtl, .png) und nicht auf die Standardausgabe");
  }
  std::vector<std::pair<std::string, std::string>> named;
  if (targets.ObjectFile) {
    named.emplace_back("--output", options.Input.FileNameText);
  }
  if (options.SvgPath) {
    named.emplace_back("--svg", *options.SvgPath);
  }
  if (options.GlbPath) {
    named.emplace_back("--glb", *options.GlbPath);
  }
  if (options.ObjPath) {
    named.emplace_back("--obj", *options.ObjPath);
    named.emplace_back("--obj", ObjMaterialPath(*options.ObjPath));
    named.emplace_back("--obj", ObjTexturePath(*options.ObjPath));
  }
  for (std::size_t i = 0; i < named.size(); ++i) {
    for (std::size_t j = i + 1; j < named.size(); ++j) {
      if (named[i].first != named[j].first &&
          SameTarget(SystemTableFileSystem(), named[i].second, named[j].second)) {
        throw ECliUsageError(named[i].first + " und " + named[j].first + " nennen dieselbe Datei");
      }
    }
  }
}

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
  const THeadspanTargets targets = TargetsOf(options);
  RefuseSharedTargets(options, targets);
  UseDefaultTexts(options, separator);
  THeadspanInput input = options.Input;
  // Before the run, so that they stand above an error that ends it; they change nothing.
  if (!options.NoHints) {
    for (const std::string& hint : HeadspanHintsOfTexts(input)) {
      err.Write("Hinweis: " + hint + '\n');
    }
  }
  TConsoleHost host(err, input);
  TStandardOutputFileApi fileApi;
  try {
    GenerateHeadspanFiles(input, host, fileApi, targets);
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
    // argv[0] is the program's name; with argc 0 there is none to skip and the range is empty.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Run(arguments, out, err, errIsTerminal);
  } catch (const ECliUsageError& error) {
    err.Write("drahtolin-cli: " + error.Message() + "\nHilfe: drahtolin-cli --help\n");
    return cliexit::UsageError;
  } catch (...) {
    // CurrentRunError takes no argument, so it has to be called in here, while the exception is
    // being handled.
    const TRunError error = CurrentRunError();
    err.Write(error.Text + '\n');
    return error.Status;
  }
}

int RunCli(int argc, char** argv, TTextOutput& out, TTextOutput& err) {
  return RunCli(argc, argv, out, err, false);
}

}  // namespace drahtolin
