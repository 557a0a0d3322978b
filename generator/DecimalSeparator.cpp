#include "generator/DecimalSeparator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace drahtolin {
namespace {

// The radix character of the numeric locale that the environment selects (LC_ALL,
// LC_NUMERIC, LANG), read without touching the process's own locale. That one is the C
// library's "C" at start; a toolkit may set it from the environment (QApplication does), and
// the Qt backend then sets LC_NUMERIC back to "C" at once, so that no C library call
// formats a number with the regional separator.
char ReadRegionalSeparator() {
  locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) {
    return '.';
  }
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  // A separator of more than one byte (some locales use a Unicode sign) cannot be typed
  // into a field one byte at a time, so it counts as unreadable.
  const char separator = (radix != nullptr && std::strlen(radix) == 1) ? radix[0] : '.';
  freelocale(locale);
  return separator;
}

char& CurrentSeparator() {
  static char separator = ReadRegionalSeparator();
  return separator;
}

}  // namespace

char DecimalSeparator() {
  return CurrentSeparator();
}

char RefreshDecimalSeparator() {
  CurrentSeparator() = ReadRegionalSeparator();
  return CurrentSeparator();
}

char AdoptRegionalSettings() {
  // The process reads the environment's settings afresh each time; nothing to make current.
  return RefreshDecimalSeparator();
}

void SetDecimalSeparator(char separator) {
  CurrentSeparator() = separator;
}

}  // namespace drahtolin
