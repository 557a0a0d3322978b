/*
 * Sorts the exception being handled into a failure kind and its text, by rethrowing it into a
 * chain of handlers.
 */
#include "run/RunFailure.h"

#include <exception>
#include <new>

#include "arith/CheckedArithmetic.h"
#include "generator/DecimalParsing.h"
#include "generator/DecimalSeparator.h"
#include "objectfile/InOutError.h"
#include "run/ConversionErrorText.h"
#include "text/ErrorBoxText.h"

namespace drahtolin {

TRunFailure CurrentRunFailure() {
  using TKind = TRunFailure::TKind;
  try {
    // A bare throw with no exception being handled ends the program through std::terminate.
    throw;
  } catch (const EConvertError& error) {
    // The option is unknown here, so a hint names none.
    return {TKind::Conversion, ConversionErrorText(error, DecimalSeparator(), "")};
  } catch (const EInOutError& error) {
    return {TKind::File, ErrorBoxText(error.Message())};
  } catch (const EOverflow& error) {
    return {TKind::Arithmetic, ErrorBoxText(error.Message())};
  } catch (const EZeroDivide& error) {
    return {TKind::Arithmetic, ErrorBoxText(error.Message())};
  } catch (const std::bad_alloc&) {
    // Must stand before std::exception, its base class, which would otherwise catch it.
    return {TKind::Internal, ErrorBoxText("Nicht genug Arbeitsspeicher")};
  } catch (const std::exception& error) {
    return {TKind::Internal, ErrorBoxText(error.what())};
  } catch (...) {
    return {TKind::Internal, ErrorBoxText("Unbekannter Fehler")};
  }
}

}  // namespace drahtolin
