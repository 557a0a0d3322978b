/*
 * Turns the arguments into a TCliOptions, fills in defaults afterwards and produces the usage
 * text. ParseCliOptions walks the arguments once, looks up options that take a value in one table
 * and lets the entry found there store the text; a contradiction between options is checked only
 * after the walk. Number texts are stored as typed, without converting them. RunTextOptions
 * records which run texts were given, and UseDefaultTexts and OptionOfText both depend on that
 * record, so they must run after the parse. UseDefaultTexts also needs the separator, which is
 * settled only once all arguments are read.
 */
#include "cli/CliOptions.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string_view>
#include <utility>

#include "generator/DefaultInput.h"
#include "text/Utf8.h"

namespace drahtolin {

namespace {

// Splits at every "/" exactly: "4,5/ /0" is three gaps, the second a single blank, and an
// empty text is one empty gap.
std::vector<std::string> SplitGaps(const std::string& text) {
  // For "4,5/3,2" the first slash is at 3, so "4,5" is cut off and start becomes 4; no further
  // slash is found and the rest, "3,2", ends the list. A slash at the end leaves start at the
  // text's length, where substr still gives an empty last gap.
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

// The texts of a slash-separated row, at most Size of them, into row from its start.
template <std::size_t Size>
void SetRow(const char* option, const char* what, const std::string& text,
            std::array<std::string, Size>& row) {
  // Size is deduced from the array passed in, so the limit and the number in the message follow
  // the declaration of the row. The count is checked before the first assignment, so a row that is
  // too long changes nothing. Entries past the last text given keep what they held before.
  const std::vector<std::string> texts = SplitGaps(text);
  if (texts.size() > Size) {
    throw ECliUsageError(std::string(option) + ": höchstens " + std::to_string(Size) + " " + what +
                         ", angegeben " + std::to_string(texts.size()));
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    row[i] = texts[i];
  }
}

void SetGaps(TCliOptions& options, const std::string& text) {
  SetRow("--gaps", "Abstände", text, options.Input.GapTexts);
}

// Given at all, even as "", the stagger adds the arms; a text left out is 0.
void SetStagger(TCliOptions& options, const std::string& text) {
  SetRow("--stagger", "Seitenverschiebungen", text, options.Input.StaggerTexts);
  options.Input.StaggerGiven = true;
}

// Whether the text is one character in UTF-8 that takes more than one byte, such as "ä".
bool IsOneMultiByteCharacter(const std::string& text) {
  if (text.size() < 2) {
    return false;
  }
  // The decoder reports how many bytes the character at the start takes. "ä" takes 2 of 2 bytes
  // and matches; "äb" takes 2 of 3 and does not, so it gets the general message about exactly one
  // character instead.
  std::size_t length = 0;
  DecodeUtf8At(text, 0, length);
  return length == text.size();
}

// Why a single byte cannot separate the decimals: each of these already has its place in a
// number's text, which would then read two ways. Empty when it can.
std::string WhyNoSeparator(char separator) {
  if (separator >= '0' && separator <= '9') {
    return "eine Ziffer";
  }
  if (separator == '+' || separator == '-') {
    return "ein Vorzeichen";
  }
  if (separator == 'E' || separator == 'e') {
    return "das Zeichen des Exponenten";
  }
  if (separator == ' ') {
    return "ein Leerzeichen, das vor und nach der Zahl übersprungen wird";
  }
  // SplitGaps cuts the row before any number is read, so with "/" as the decimal separator "4/5"
  // would already have become the two gaps "4" and "5".
  if (separator == '/') {
    return "das Trennzeichen der Abstände in --gaps (\"4,5/3,2\")";
  }
  return "";
}

void SetSeparatorOption(TCliOptions& options, const std::string& text) {
  const std::string given = "--decimal-separator: \"" + text + "\" ";
  // This check comes before the size check because both would refuse "ä", which looks like a
  // single character to the user; only this message explains that bytes are counted.
  if (IsOneMultiByteCharacter(text)) {
    throw ECliUsageError(given +
                         "ist in UTF-8 mehr als ein Byte lang; die Texte werden Byte für Byte "
                         "gelesen, das Trennzeichen muss ein einzelnes Byte sein");
  }
  // Also catches the empty text, so text[0] below always exists.
  if (text.size() != 1) {
    throw ECliUsageError("--decimal-separator: genau ein Zeichen erwartet, angegeben \"" + text +
                         "\"");
  }
  const std::string reason = WhyNoSeparator(text[0]);
  if (!reason.empty()) {
    throw ECliUsageError(given + "ist " + reason + " und kann kein Dezimaltrennzeichen sein");
  }
  options.DecimalSeparator = text[0];
}

// Name is a view and does not own its characters; the entries below use string literals, which
// live as long as the program.
struct TValueOption {
  std::string_view Name;
  std::function<void(TCliOptions&, const std::string&)> Apply;
};

const std::vector<TValueOption>& ValueOptions() {
  // Built on the first call and constant from then on, so the pointers FindValueOption hands out
  // stay valid. A new option that sets a text of a single run must be added to IsRunTextOption as
  // well, or it would be missing from RunTextOptions and would pass beside --table.
  static const std::vector<TValueOption> options = {
      {"--sag", [](TCliOptions& o, const std::string& v) { o.Input.SagText = v; }},
      {"--contact-wire-height",
       [](TCliOptions& o, const std::string& v) { o.Input.ContactWireHeightText = v; }},
      {"--wire-distance",
       [](TCliOptions& o, const std::string& v) { o.Input.WireDistanceText = v; }},
      {"--gaps", SetGaps},
      {"--stagger", SetStagger},
      {"--output", [](TCliOptions& o, const std::string& v) { o.Input.FileNameText = v; }},
      {"--decimal-separator", SetSeparatorOption},
      {"--svg", [](TCliOptions& o, const std::string& v) { o.SvgPath = v; }},
      {"--glb", [](TCliOptions& o, const std::string& v) { o.GlbPath = v; }},
      {"--obj", [](TCliOptions& o, const std::string& v) { o.ObjPath = v; }},
      {"--table", [](TCliOptions& o, const std::string& v) { o.TablePath = v; }},
  };
  return options;
}

// Only the full name matches, abbreviations do not; nullptr stands for an unknown option, which
// the caller reports.
const TValueOption* FindValueOption(std::string_view name) {
  for (const TValueOption& option : ValueOptions()) {
    if (option.Name == name) {
      return &option;
    }
  }
  return nullptr;
}

// The options without a value besides --help.
bool IsFlag(std::string_view name) {
  return name == "--keep-going" || name == "--allow-outside" || name == "--no-hints";
}

// Expects a name that IsFlag accepts: anything other than the two names tested here would switch
// on AllowOutside. A new flag therefore needs a branch here as well as its name in IsFlag.
void ApplyFlag(TCliOptions& options, std::string_view name) {
  if (name == "--no-hints") {
    options.NoHints = true;
    return;
  }
  (name == "--keep-going" ? options.KeepGoing : options.AllowOutside) = true;
}

bool IsRunTextOption(std::string_view name) {
  return name == "--sag" || name == "--contact-wire-height" || name == "--wire-distance" ||
         name == "--gaps" || name == "--stagger" || name == "--output";
}

// A table brings the texts of its runs and names their drawings itself.
void CheckTableOptions(const TCliOptions& options) {
  // Runs after all arguments are read, so "--sag 1 --table x" and "--table x --sag 1" are refused
  // alike. The message names the first run text given. --decimal-separator and --no-hints are not
  // tested and may stand beside a table.
  if (options.TablePath) {
    if (!options.RunTextOptions.empty()) {
      throw ECliUsageError("--table nimmt die Texte aus der Tabelle; \"" +
                           options.RunTextOptions.front() + "\" passt nicht dazu");
    }
    if (options.SvgPath) {
      throw ECliUsageError(
          "--svg gilt für einen Lauf; eine Tabelle nennt ihre Zeichnungen in "
          "der Spalte \"Zeichnung\"");
    }
    if (options.GlbPath || options.ObjPath) {
      throw ECliUsageError(std::string(options.GlbPath ? "--glb" : "--obj") +
                           " gilt für einen Lauf; eine Tabelle nennt ihre 3D-Dateien in den "
                           "Spalten \"GLB\" und \"OBJ\"");
    }
    return;
  }
  if (options.KeepGoing || options.AllowOutside) {
    throw ECliUsageError(std::string(options.KeepGoing ? "--keep-going" : "--allow-outside") +
                         " gilt nur mit --table");
  }
}

}  // namespace

TCliOptions ParseCliOptions(const std::vector<std::string>& arguments) {
  TCliOptions options;
  // Each option counts once: a second --gaps would otherwise overwrite only the gaps it names.
  std::set<std::string> given;
  // The name is the key and asTyped goes into the message: "-h" is entered as "--help", so "--help
  // -h" counts as a repetition and the message quotes "-h".
  const auto noteGiven = [&given](const std::string& name, const std::string& asTyped) {
    if (!given.insert(name).second) {
      throw ECliUsageError("Option \"" + asTyped + "\" mehrfach angegeben");
    }
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // "--" ends the options; the program takes no other arguments after them.
    if (argument == "--") {
      if (i + 1 < arguments.size()) {
        throw ECliUsageError("unerwartetes Argument \"" + arguments[i + 1] + "\"");
      }
      break;
    }
    if (argument == "--help" || argument == "-h") {
      noteGiven("--help", argument);
      options.Help = true;
      continue;
    }
    if (argument == "--version") {
      noteGiven(argument, argument);
      options.Version = true;
      continue;
    }
    if (IsFlag(argument)) {
      noteGiven(argument, argument);
      ApplyFlag(options, argument);
      continue;
    }
    // "-x" is meant as an option; the program knows no short one but "-h".
    if (argument.size() > 1 && argument[0] == '-' && !argument.starts_with("--")) {
      throw ECliUsageError("unbekannte Option \"" + argument + "\"");
    }
    // What is left here is a plain word, an empty argument or a lone "-". The "-" of "--output -"
    // does not get this far, because the option has already taken it as its value.
    if (!argument.starts_with("--")) {
      throw ECliUsageError("unerwartetes Argument \"" + argument + "\"");
    }
    // Only the first "=" divides, so a value may contain more of them. Without one, equals is npos
    // and substr returns the whole argument as the name.
    const std::string::size_type equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    // The bare forms were handled above, so one of these names can only arrive here with "="
    // attached, as in "--help=1".
    if (name == "--help" || name == "--version" || IsFlag(name)) {
      throw ECliUsageError("Option \"" + name + "\" nimmt keinen Wert");
    }
    const TValueOption* option = FindValueOption(name);
    if (option == nullptr) {
      throw ECliUsageError("unbekannte Option \"" + name + "\"");
    }
    noteGiven(name, name);
    // Recorded by name and not by the value, so "--sag=" counts as given although its text is
    // empty, and UseDefaultTexts leaves it empty.
    if (IsRunTextOption(name)) {
      options.RunTextOptions.push_back(name);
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
    // The increment consumes the value, so the loop goes on behind it. A value with a single dash,
    // as in "--stagger -0,3", is accepted here.
    option->Apply(options, arguments[++i]);
  }
  CheckTableOptions(options);
  return options;
}

void UseDefaultTexts(TCliOptions& options, char separator) {
  // The default texts contain decimals written with this separator, so it must be the one the run
  // reads numbers with.
  const THeadspanInput defaults = DefaultHeadspanInput(separator);
  const auto given = [&options](std::string_view name) {
    return std::find(options.RunTextOptions.begin(), options.RunTextOptions.end(), name) !=
           options.RunTextOptions.end();
  };
  if (!given("--sag")) {
    options.Input.SagText = defaults.SagText;
  }
  if (!given("--contact-wire-height")) {
    options.Input.ContactWireHeightText = defaults.ContactWireHeightText;
  }
  if (!given("--wire-distance")) {
    options.Input.WireDistanceText = defaults.WireDistanceText;
  }
}

std::string OptionOfText(const TCliOptions& options, const std::string& text) {
  const THeadspanInput& input = options.Input;
  // The order of this list decides between equal texts: with "--gaps 1.x --sag 1.x" the answer is
  // "--sag", however the two were typed.
  const std::pair<const char*, bool> candidates[] = {
      {"--contact-wire-height", input.ContactWireHeightText == text},
      {"--wire-distance", input.WireDistanceText == text},
      {"--sag", input.SagText == text},
      {"--gaps",
       std::find(input.GapTexts.begin(), input.GapTexts.end(), text) != input.GapTexts.end()},
      {"--stagger", std::find(input.StaggerTexts.begin(), input.StaggerTexts.end(), text) !=
                        input.StaggerTexts.end()},
  };
  for (const auto& [name, equal] : candidates) {
    // Equality alone is not enough: a text that came from the defaults may be the same, and the
    // message must not name an option the user never typed.
    if (equal && std::find(options.RunTextOptions.begin(), options.RunTextOptions.end(), name) !=
                     options.RunTextOptions.end()) {
      return name;
    }
  }
  return "";
}

std::string CliUsageText(char separator) {
  const THeadspanInput defaults = DefaultHeadspanInput(separator);
  // Starts from a std::string because "4" + separator would add the character's value to a
  // pointer; with a comma this gives "4,5".
  const std::string gap = std::string("4") + separator + "5";
  // The limits of 21 gaps and 20 staggers are written out in this text, while SetRow takes its
  // limits from the arrays, so a change of their sizes has to be repeated here.
  return "Aufruf: drahtolin-cli [OPTION ...]\n"
         "\n"
         "Schreibt die Objektdatei (.qvlobj) eines Quertragwerks, wie der Knopf \"Erstelle!\"\n"
         "im Fenster. Nicht angegebene Texte haben die Vorgaben des Fensters.\n"
         "\n"
         "Optionen, jeweils als \"--name WERT\" oder \"--name=WERT\":\n"
         "  --sag WERT                  Durchhang des Quertragseils (Vorgabe \"" +
         defaults.SagText +
         "\")\n"
         "  --contact-wire-height WERT  Fahrdrahthöhe (Vorgabe \"" +
         defaults.ContactWireHeightText +
         "\")\n"
         "  --wire-distance WERT        Abstand der parallelen Seile (Vorgabe \"" +
         defaults.WireDistanceText +
         "\")\n"
         "  --gaps A/B/...              bis zu 21 Abstände, durch \"/\" getrennt, etwa \"" +
         gap + "/" + gap +
         "\";\n"
         "                              nicht angegebene Abstände sind \"0\"\n"
         "  --stagger A/B/...           Seitenverschiebung des Fahrdrahts an Gleis 1, 2, ...,\n"
         "                              durch \"/\" getrennt, positiv nach rechts; fügt je\n"
         "                              Gleis einen Seitenhalter an; fehlende Werte sind 0\n"
         "  --output DATEI              Name der Objektdatei (Vorgabe \"QTW.qvlobj\");\n"
         "                              \"-\" schreibt sie auf die Standardausgabe\n"
         "  --svg DATEI                 schreibt dazu die Zeichnung mit ihren Maßen (SVG)\n"
         "  --glb DATEI                 schreibt das Quertragwerk als glTF-Binärdatei (.glb),\n"
         "                              ohne --output statt der Objektdatei\n"
         "  --obj DATEI                 schreibt es als Wavefront OBJ, mit .mtl und .png\n"
         "                              daneben; ohne --output statt der Objektdatei\n"
         "  --no-hints                  keine Hinweise (\"Hinweis: ...\") auf die\n"
         "                              Standardfehlerausgabe\n"
         "  --decimal-separator Z       Dezimaltrennzeichen, ein Byte (Vorgabe aus den\n"
         "                              Regionaleinstellungen, hier \"" +
         separator +
         "\");\n"
         "                              keine Ziffer, kein \"+\" oder \"-\", kein \"E\" oder "
         "\"e\",\n"
         "                              kein Leerzeichen\n"
         "  -h, --help                  diese Hilfe\n"
         "  --version                   Programmname und Version\n"
         "  --                          Ende der Optionen\n"
         "\n"
         "Eine Tabelle statt eines Laufs (Aufbau siehe die Anleitung):\n"
         "  --table DATEI               ein Lauf je Zeile; Spalten durch \";\" getrennt, die\n"
         "                              Kopfzeile nennt sie: Datei, Zeichnung, GLB, OBJ,\n"
         "                              Durchhang, Fahrdrahthöhe, Tragseilabstand,\n"
         "                              Abstand 1 bis 21, Seitenverschiebung 1 bis 20.\n"
         "                              Geschrieben wird erst, wenn alle Zeilen gut sind.\n"
         "  --keep-going                schreibt die guten Zeilen, auch wenn andere scheitern\n"
         "  --allow-outside             erlaubt Dateien außerhalb des Ordners der Tabelle\n"
         "\n"
         "Jede Option darf höchstens einmal stehen. Jeder Wert gilt genau so, wie er angegeben\n"
         "ist, Leerzeichen eingeschlossen. Ein Wert, der mit \"--\" beginnt, wird als\n"
         "\"--name=WERT\" angegeben.\n"
         "\n"
         "Exit-Status: 0 Datei geschrieben, 1 Eingabe abgelehnt, 2 Umwandlungsfehler,\n"
         "3 Dateifehler, 4 Rechenfehler, 64 falscher Aufruf, 65 Tabelle unbrauchbar,\n"
         "66 Tabelle nicht lesbar, 70 interner Fehler (etwa zu wenig Speicher); bei einer\n"
         "Tabelle der Status der ersten gescheiterten Zeile.\n";
}

}  // namespace drahtolin
