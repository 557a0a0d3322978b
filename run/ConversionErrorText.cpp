// A number typed with the other separator is the likeliest conversion error on the command
// line; its message says how to go on.
#include "run/ConversionErrorText.h"

#include "text/ErrorBoxText.h"

namespace drahtolin {

namespace {

// The comma or the point, where it is not the separator in force and the text reads with it;
// 0 otherwise. Either way: a German habit on a system set to ".", and an English one (or a
// script's number) under German settings.
char SeparatorThatReads(const std::string& text, char separator) {
  Extended value;
  if (separator != ',' && ParseExtended(text, ',', value)) {
    return ',';
  }
  if (separator != '.' && ParseExtended(text, '.', value)) {
    return '.';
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
