/*
 * Writes a program's information text and turns the outcome into an exit status.
 */
#include "program/InfoOutput.h"

#include "program/ExitStatus.h"

namespace drahtolin {

int WriteInfoText(const std::string& program, const std::string& text, TTextOutput& out,
                  TTextOutput& err) {
  out.Write(text);
  // Write returns nothing, so a failure shows only here.
  if (out.Flush()) {
    return cliexit::Written;
  }
  err.Write(program + ": Schreibfehler: die Standardausgabe nimmt den Text nicht an\n");
  err.Flush();
  return cliexit::FileError;
}

std::string VersionText(const std::string& program) {
  // DRAHTOLIN_VERSION must expand to a string literal, as the compiler joins it with its
  // neighbours.
  return program + " " DRAHTOLIN_VERSION "\n";
}

}  // namespace drahtolin
