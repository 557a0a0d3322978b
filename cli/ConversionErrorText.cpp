// A number typed with the other separator is the likeliest conversion error on the command
// line; its message says how to go on.
#include "cli/ConversionErrorText.h"

#include "frontend/ErrorBoxText.h"

namespace drahtolin {

namespace {

// The separator other than the one in force with which the text reads, 0 for none.
char SeparatorThatReads(const std::string& text, char separator) {
  for (const char other : {',', '.'}) {
    Extended value;
    if (other != separator && ParseExtended(text, other, value)) {
      return other;
    }
  }
  return 0;
}

}  // namespace

std::string ConversionErrorText(const EConvertError& error, char separator,
                                const std::string& option) {
  const std::string text = ErrorBoxText(error.Message());
  const char other = SeparatorThatReads(error.Text(), separator);
  if (other == 0) {
    return text;
  }
  return (option.empty() ? "" : option + ": ") + text + " (Dezimaltrennzeichen ist \"" + separator +
         "\"; --decimal-separator=" + other + " liest Zahlen mit " +
         (other == ',' ? "Komma" : "Punkt") + ")";
}

}  // namespace drahtolin
