/*
 * Maps a failure's kind to an exit status, and pairs that status with the text that
 * CurrentRunFailure gives for the exception being handled.
 */
#include "cli/RunError.h"

#include "cli/RunCli.h"
#include "run/RunFailure.h"

namespace drahtolin {

int RunFailureStatus(TRunFailure::TKind kind) {
  switch (kind) {
    case TRunFailure::TKind::Conversion:
      return cliexit::ConversionError;
    case TRunFailure::TKind::File:
      return cliexit::FileError;
    case TRunFailure::TKind::Arithmetic:
      return cliexit::ArithmeticError;
    case TRunFailure::TKind::Internal:
      break;
  }
  // Internal lands here, and so would a kind without a case of its own.
  return cliexit::InternalError;
}

TRunError CurrentRunError() {
  TRunFailure failure = CurrentRunFailure();
  return {RunFailureStatus(failure.Kind), std::move(failure.Text)};
}

}  // namespace drahtolin
