#include "cli/RunError.h"

#include <exception>

#include "arith/CheckedArithmetic.h"
#include "cli/ConversionErrorText.h"
#include "cli/RunCli.h"
#include "generator/DecimalParsing.h"
#include "generator/DecimalSeparator.h"
#include "objectfile/InOutError.h"
#include "text/ErrorBoxText.h"

namespace drahtolin {

TRunError CurrentRunError() {
  try {
    throw;
  } catch (const EConvertError& error) {
    return {cliexit::ConversionError, ConversionErrorText(error, DecimalSeparator(), "")};
  } catch (const EInOutError& error) {
    return {cliexit::FileError, ErrorBoxText(error.Message())};
  } catch (const EOverflow& error) {
    return {cliexit::ArithmeticError, ErrorBoxText(error.Message())};
  } catch (const EZeroDivide& error) {
    return {cliexit::ArithmeticError, ErrorBoxText(error.Message())};
  } catch (const std::exception& error) {
    return {cliexit::InternalError, ErrorBoxText(error.what())};
  } catch (...) {
    return {cliexit::InternalError, ErrorBoxText("Unbekannter Fehler")};
  }
}

}  // namespace drahtolin
