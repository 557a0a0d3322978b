// The regional settings on POSIX systems: the numeric locale that LC_ALL, LC_NUMERIC or LANG
// select, read without touching the process's own locale. That one is the C library's "C" at
// start; a toolkit may set it from the environment (QApplication does), and the Qt backend
// sets LC_NUMERIC back to "C" at once, so that no C library call formats with the regional
// separator.
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "generator/RegionalSettings.h"

namespace drahtolin {

namespace {

// The numeric locale's name as newlocale takes it from the environment: LC_ALL, else
// LC_NUMERIC, else LANG, the first that is set and not empty; "C" when none is.
std::string_view NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') {
      return value;
    }
  }
  return "C";
}

// The C locale, built into the C library, and C.UTF-8, the same with UTF-8 characters, which
// the C library ships under two spellings: their separator is the full stop. Loading C.UTF-8
// costs a short run more than its work (the alias file, the category's file, the character
// set cache); the C library loads nothing for the other two anyway. A LOCPATH may hold a
// C.UTF-8 of its own, which is then read; never one of the other two.
bool IsTheCLocale(std::string_view name) {
  if (name == "C" || name == "POSIX") {
    return true;
  }
  const char* localePath = std::getenv("LOCPATH");
  return (localePath == nullptr || localePath[0] == '\0') &&
         (name == "C.UTF-8" || name == "C.utf8");
}

}  // namespace

char ReadRegionalDecimalSeparator() {
  if (IsTheCLocale(NumericLocaleName())) {
    return '.';
  }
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
