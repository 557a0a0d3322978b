/*
 * Writes a text and lets Flush decide the exit status, since Write itself returns nothing that
 * could tell of a failure.
 */
#include "cli/InfoOutput.h"

#include "cli/RunCli.h"

namespace drahtolin {

int WriteInfoText(const std::string& program, const std::string& text, TTextOutput& out,
                  TTextOutput& err) {
  out.Write(text);
  if (out.Flush()) {
    return cliexit::Written;
  }
  err.Write(program + ": Schreibfehler: die Standardausgabe nimmt den Text nicht an\n");
  err.Flush();
  return cliexit::FileError;
}

}  // namespace drahtolin
