#include "cli/RunCli.h"

#include <string>
#include <vector>

#include "arith/CheckedArithmetic.h"
#include "cli/CliOptions.h"
#include "cli/ConsoleHost.h"
#include "frontend/ErrorBoxText.h"
#include "generator/DecimalParsing.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "objectfile/InOutError.h"

namespace drahtolin {

namespace {

int ReportError(std::ostream& err, const std::string& message, int status) {
  err << ErrorBoxText(message) << '\n';
  return status;
}

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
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
  TConsoleHost host(err, options.Input);
  GenerateHeadspan(options.Input, host);
  return host.NoticeShown() ? cliexit::InputRejected : cliexit::Written;
}

}  // namespace

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
  try {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Run(arguments, out, err);
  } catch (const ECliUsageError& error) {
    err << "drahtolin-cli: " << error.Message() << "\nHilfe: drahtolin-cli --help\n";
    return cliexit::UsageError;
  } catch (const EConvertError& error) {
    return ReportError(err, error.Message(), cliexit::ConversionError);
  } catch (const EInOutError& error) {
    return ReportError(err, error.Message(), cliexit::FileError);
  } catch (const EOverflow& error) {
    return ReportError(err, error.Message(), cliexit::ArithmeticError);
  } catch (const EZeroDivide& error) {
    return ReportError(err, error.Message(), cliexit::ArithmeticError);
  } catch (const std::exception& error) {
    return ReportError(err, error.what(), cliexit::InternalError);
  } catch (...) {
    return ReportError(err, "Unbekannter Fehler", cliexit::InternalError);
  }
}

}  // namespace drahtolin
