#pragma once

#include <optional>
#include <string>
#include <vector>

#include "arith/Exception.h"
#include "generator/HeadspanTypes.h"

namespace drahtolin {

// A command line that names an unknown option or one twice, lacks a value, has too many gaps
// or a separator that cannot separate.
class ECliUsageError : public Exception {
 public:
  using Exception::Exception;
};

// What the command line asks for. Texts not given keep the window's default texts.
struct TCliOptions {
  THeadspanInput Input;
  std::optional<char> DecimalSeparator;
  bool Help = false;     // --help or -h
  bool Version = false;  // --version; --help goes first when both are given
  // --svg: the drawing of the run, written with the object file.
  std::optional<std::string> SvgPath;
  // --glb, --obj: the 3D formats of the run, with the object file or, without --output, in
  // its place.
  std::optional<std::string> GlbPath;
  std::optional<std::string> ObjPath;
  // --table: one run per row of the table instead of one run; --keep-going writes the good
  // rows where others fail, --allow-outside lets the table write outside its folder.
  std::optional<std::string> TablePath;
  bool KeepGoing = false;
  bool AllowOutside = false;
  // --no-hints: no "Hinweis: ..." lines on standard error.
  bool NoHints = false;
  // The options given that set a run's texts (--sag, --gaps, --output ...), in their order.
  std::vector<std::string> RunTextOptions;
};

// Reads the arguments after the program name; raises ECliUsageError.
TCliOptions ParseCliOptions(const std::vector<std::string>& arguments);

// The sag, contact-wire height and distance that the command line leaves out take the
// window's default texts under the separator the run reads with.
void UseDefaultTexts(TCliOptions& options, char separator);

// The option given whose text the run converts first among those equal to text ("" for
// none): the contact-wire height, the distance, the sag, the gaps, then the stagger.
std::string OptionOfText(const TCliOptions& options, const std::string& text);

// The German usage text; separator is the one in force when none is given.
std::string CliUsageText(char separator);

}  // namespace drahtolin
