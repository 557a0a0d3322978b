#pragma once

#include <string>

namespace drahtolin {

// How an error ended a run: its kind and the text the default error box shows.
struct TRunFailure {
  enum class TKind { Conversion, File, Arithmetic, Internal };
  TKind Kind;
  std::string Text;
};

// For the exception being handled; call only inside a catch block. Running out of memory is
// an internal failure with a German text of its own; a number that reads with the comma where
// another separator is in force gets the hint how to go on.
TRunFailure CurrentRunFailure();

}  // namespace drahtolin
