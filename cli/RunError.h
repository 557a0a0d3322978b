#pragma once

#include <string>

#include "run/RunFailure.h"

namespace drahtolin {

// How an error ends a run of the command line: the exit status (2 conversion, 3 file,
// 4 arithmetic, 70 anything else) and the text the default error box shows.
struct TRunError {
  int Status;
  std::string Text;
};

// The exit status of a failure's kind.
int RunFailureStatus(TRunFailure::TKind kind);

// For the exception being handled; call only inside a catch block.
TRunError CurrentRunError();

}  // namespace drahtolin
