/*
 * Looks through the window program's arguments for a help or version request and hands the
 * matching text to WriteInfoText, whose result becomes the answer. An empty optional tells the
 * caller that neither was asked for.
 */
#include "cli/WindowProgramInfo.h"

#include <algorithm>

#include "cli/GuidePath.h"
#include "cli/InfoOutput.h"

namespace drahtolin {

namespace {

bool Given(const std::vector<std::string>& arguments, std::initializer_list<const char*> names) {
  // Compares whole arguments, wherever they stand in the list: "--version" matches, "--version=1"
  // does not.
  return std::any_of(arguments.begin(), arguments.end(), [&names](const std::string& argument) {
    return std::any_of(names.begin(), names.end(),
                       [&argument](const char* name) { return argument == name; });
  });
}

std::string HelpText() {
  return "Aufruf: drahtolin [Qt-Optionen]\n"
         "\n"
         "Öffnet das Fenster \"Drahtolinbau\", das die Objektdatei (.qvlobj) eines\n"
         "Quertragwerks schreibt; ohne Fenster schreibt sie drahtolin-cli.\n"
         "\n"
         "  -h, --help   diese Hilfe\n"
         "  --version    Programmname und Version\n"
         "\n"
         "Dazu gelten die Optionen von Qt, etwa \"-platform xcb\".\n"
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
    // The version is joined to its neighbours at compile time, so DRAHTOLIN_VERSION must be
    // defined as a string literal.
    return WriteInfoText("drahtolin", "drahtolin " DRAHTOLIN_VERSION "\n", out, err);
  }
  return std::nullopt;
}

}  // namespace drahtolin
