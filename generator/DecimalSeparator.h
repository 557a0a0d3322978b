#pragma once

namespace drahtolin {

// The process-wide decimal separator of the input conversion. It is read from the user's
// regional settings on first use (on POSIX the radix character of the locale that LC_ALL,
// LC_NUMERIC or LANG select, on Windows the thread locale's LOCALE_SDECIMAL), "." when it
// cannot be read or is not a single byte.
char DecimalSeparator();
// Reads the regional settings again (the window calls it when they change); returns the
// separator now in force.
char RefreshDecimalSeparator();
// The system announced changed regional settings: makes the user's current settings those
// of this process (on Windows, the thread locale) and reads the separator again.
char AdoptRegionalSettings();
// Sets the separator explicitly (tests, the command line's option).
void SetDecimalSeparator(char separator);

}  // namespace drahtolin
