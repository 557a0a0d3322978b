#include "cli/InfoOutput.h"

#include "cli/RunCli.h"

namespace drahtolin {

int WriteInfoText(const std::string& program, const std::string& text, std::ostream& out,
                  std::ostream& err) {
  out << text;
  out.flush();
  if (out) {
    return cliexit::Written;
  }
  err << program << ": Schreibfehler: die Standardausgabe nimmt den Text nicht an\n";
  err.flush();
  return cliexit::FileError;
}

}  // namespace drahtolin
