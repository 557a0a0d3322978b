// The regional settings on POSIX systems: the numeric locale that LC_ALL, LC_NUMERIC or LANG
// select, read without touching the process's own locale. That one is the C library's "C" at
// start; a toolkit may set it from the environment (QApplication does), and the Qt backend
// sets LC_NUMERIC back to "C" at once, so that no C library call formats with the regional
// separator.
#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "generator/RegionalSettings.h"

namespace drahtolin {

char ReadRegionalDecimalSeparator() {
  locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) {
    return '.';
  }
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  const char separator = (radix != nullptr && std::strlen(radix) == 1) ? radix[0] : '.';
  freelocale(locale);
  return separator;
}

void MakeUserDefaultSettingsCurrent() {
  // Every reading takes the environment's settings afresh; nothing to make current.
}

}  // namespace drahtolin
