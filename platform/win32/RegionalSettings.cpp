// The regional settings on Windows: the thread locale's LOCALE_SDECIMAL. A thread starts with
// the user's default locale; the notice of changed settings makes the new default current.
#include <windows.h>

#include "generator/RegionalSettings.h"

namespace drahtolin {

char ReadRegionalDecimalSeparator() {
  // One character and the terminating NUL; a longer separator does not fit and fails.
  char separator[2] = {};
  const int length = ::GetLocaleInfoA(::GetThreadLocale(), LOCALE_SDECIMAL, separator,
                                      static_cast<int>(sizeof separator));
  return length == 2 && separator[0] != '\0' ? separator[0] : '.';
}

void MakeUserDefaultSettingsCurrent() {
  ::SetThreadLocale(::GetUserDefaultLCID());
}

}  // namespace drahtolin
