#include "program/WindowProgramInfo.h"

#include <algorithm>

#include "program/GuidePath.h"
#include "program/InfoOutput.h"

namespace drahtolin {

namespace {

bool Given(const std::vector<std::string>& arguments, std::initializer_list<const char*> names) {
  return std::any_of(arguments.begin(), arguments.end(), [&names](const std::string& argument) {
    return std::any_of(names.begin(), names.end(),
                       [&argument](const char* name) { return argument == name; });
  });
}

std::string HelpText() {
  // The toolkit's own options are no business of the user's: the text names ours only.
  return "Aufruf: drahtolin [-h | --help | --version]\n"
         "\n"
         "Öffnet das Fenster \"Drahtolinbau\", das die Objektdatei (.qvlobj) eines\n"
         "Quertragwerks schreibt; ohne Fenster schreibt sie drahtolin-cli.\n"
         "\n"
         "  -h, --help   diese Hilfe\n"
         "  --version    Programmname und Version\n"
         "\n"
         "Anleitung: " +
         GuidePath() + "\n";
}

}  // namespace

std::optional<int> AnswerWindowProgramInfo(const std::vector<std::string>& arguments,
                                           TTextOutput& out, TTextOutput& err) {
  // --help goes first when both are given, as with drahtolin-cli.
  if (Given(arguments, {"--help", "-h"})) {
    return WriteInfoText("drahtolin", HelpText(), out, err);
  }
  if (Given(arguments, {"--version"})) {
    return WriteInfoText("drahtolin", VersionText("drahtolin"), out, err);
  }
  return std::nullopt;
}

}  // namespace drahtolin
