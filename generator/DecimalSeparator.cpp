// The process-wide decimal separator; the platform's regional settings supply it.
#include "generator/DecimalSeparator.h"

#include "generator/RegionalSettings.h"

namespace drahtolin {
namespace {

char& CurrentSeparator() {
  static char separator = ReadRegionalDecimalSeparator();
  return separator;
}

}  // namespace

char DecimalSeparator() {
  return CurrentSeparator();
}

char RefreshDecimalSeparator() {
  CurrentSeparator() = ReadRegionalDecimalSeparator();
  return CurrentSeparator();
}

char AdoptRegionalSettings() {
  MakeUserDefaultSettingsCurrent();
  return RefreshDecimalSeparator();
}

void SetDecimalSeparator(char separator) {
  CurrentSeparator() = separator;
}

}  // namespace drahtolin
