#include "cli/CliOptions.h"

#include <functional>
#include <string_view>

namespace drahtolin {

namespace {

// Splits at every "/" exactly: "4,5/ /0" is three gaps, the second a single blank, and an
// empty text is one empty gap.
std::vector<std::string> SplitGaps(const std::string& text) {
  std::vector<std::string> gaps;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type slash = text.find('/', start);
    if (slash == std::string::npos) {
      gaps.push_back(text.substr(start));
      return gaps;
    }
    gaps.push_back(text.substr(start, slash - start));
    start = slash + 1;
  }
}

void SetGaps(TCliOptions& options, const std::string& text) {
  const std::vector<std::string> gaps = SplitGaps(text);
  if (gaps.size() > static_cast<std::size_t>(GapCount)) {
    throw ECliUsageError("--gaps: höchstens " + std::to_string(GapCount) + " Abstände, angegeben " +
                         std::to_string(gaps.size()));
  }
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    options.Input.GapTexts[i] = gaps[i];
  }
}

void SetSeparatorOption(TCliOptions& options, const std::string& text) {
  if (text.size() != 1) {
    throw ECliUsageError("--decimal-separator: genau ein Zeichen erwartet, angegeben \"" + text +
                         "\"");
  }
  options.DecimalSeparator = text[0];
}

struct TValueOption {
  std::string_view Name;
  std::function<void(TCliOptions&, const std::string&)> Apply;
};

const std::vector<TValueOption>& ValueOptions() {
  static const std::vector<TValueOption> options = {
      {"--sag", [](TCliOptions& o, const std::string& v) { o.Input.SagText = v; }},
      {"--contact-wire-height",
       [](TCliOptions& o, const std::string& v) { o.Input.ContactWireHeightText = v; }},
      {"--wire-distance",
       [](TCliOptions& o, const std::string& v) { o.Input.WireDistanceText = v; }},
      {"--gaps", SetGaps},
      {"--output", [](TCliOptions& o, const std::string& v) { o.Input.FileNameText = v; }},
      {"--decimal-separator", SetSeparatorOption},
  };
  return options;
}

const TValueOption* FindValueOption(std::string_view name) {
  for (const TValueOption& option : ValueOptions()) {
    if (option.Name == name) {
      return &option;
    }
  }
  return nullptr;
}

}  // namespace

TCliOptions ParseCliOptions(const std::vector<std::string>& arguments) {
  TCliOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help") {
      options.Help = true;
      continue;
    }
    if (!argument.starts_with("--")) {
      throw ECliUsageError("unerwartetes Argument \"" + argument + "\"");
    }
    const std::string::size_type equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    if (name == "--help") {
      throw ECliUsageError("Option \"--help\" nimmt keinen Wert");
    }
    const TValueOption* option = FindValueOption(name);
    if (option == nullptr) {
      throw ECliUsageError("unbekannte Option \"" + name + "\"");
    }
    if (equals != std::string::npos) {
      option->Apply(options, argument.substr(equals + 1));
      continue;
    }
    // The next argument is the value unless it is an option itself; a value that begins
    // with "--" is given as --name=VALUE.
    if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--")) {
      throw ECliUsageError("Option \"" + name + "\" braucht einen Wert");
    }
    option->Apply(options, arguments[++i]);
  }
  return options;
}

std::string CliUsageText(char separator) {
  return std::string(
             "Aufruf: drahtolin-cli [OPTION ...]\n"
             "\n"
             "Schreibt die Objektdatei (.qvlobj) eines Quertragwerks, wie der Knopf \"Erstelle!\"\n"
             "im Fenster. Nicht angegebene Texte haben die Vorgaben des Fensters.\n"
             "\n"
             "Optionen, jeweils als \"--name WERT\" oder \"--name=WERT\":\n"
             "  --sag WERT                  Durchhang des Quertragseils (Vorgabe \"4,2\")\n"
             "  --contact-wire-height WERT  Fahrdrahthöhe (Vorgabe \"5,35\")\n"
             "  --wire-distance WERT        Abstand der parallelen Seile (Vorgabe \"2,4\")\n"
             "  --gaps A/B/...              bis zu 21 Abstände, durch \"/\" getrennt, etwa "
             "\"4,5/4,5\";\n"
             "                              nicht angegebene Abstände sind \"0\"\n"
             "  --output DATEI              Name der Objektdatei (Vorgabe \"QTW.qvlobj\")\n"
             "  --decimal-separator Z       Dezimaltrennzeichen, ein Zeichen (Vorgabe aus den\n"
             "                              Regionaleinstellungen, hier \"") +
         separator +
         "\")\n"
         "  --help                      diese Hilfe\n"
         "\n"
         "Jeder Wert gilt genau so, wie er angegeben ist, Leerzeichen eingeschlossen. Ein Wert,\n"
         "der mit \"--\" beginnt, wird als \"--name=WERT\" angegeben.\n"
         "\n"
         "Exit-Status: 0 Datei geschrieben, 1 Eingabe abgelehnt, 2 Umwandlungsfehler,\n"
         "3 Dateifehler, 4 Rechenfehler, 64 falscher Aufruf.\n";
}

}  // namespace drahtolin
