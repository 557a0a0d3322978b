#pragma once

// The platform's side of the decimal separator; one implementation per platform
// (platform/<platform>/RegionalSettings.cpp).
namespace drahtolin {

// The first character of the decimal separator of the user's regional settings now in force
// for this thread; "." when they cannot be read or the separator is not one byte (a
// separator of several bytes cannot be typed into a field one byte at a time).
char ReadRegionalDecimalSeparator();
// Makes the user's default settings those in force (the notice of changed settings).
void MakeUserDefaultSettingsCurrent();

}  // namespace drahtolin
