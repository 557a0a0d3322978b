// The process-wide decimal separator; the platform's regional settings supply it.
#include "generator/DecimalSeparator.h"

#include "generator/RegionalSettings.h"

namespace drahtolin {
namespace {

// 0 until first set or read: a separator given explicitly (the command line's option) spares
// the process the reading of the regional settings.
char currentSeparator = 0;

}  // namespace

char DecimalSeparator() {
  if (currentSeparator == 0) {
    currentSeparator = ReadRegionalDecimalSeparator();
  }
  return currentSeparator;
}

char RefreshDecimalSeparator() {
  currentSeparator = ReadRegionalDecimalSeparator();
  return currentSeparator;
}

char AdoptRegionalSettings() {
  MakeUserDefaultSettingsCurrent();
  return RefreshDecimalSeparator();
}

void SetDecimalSeparator(char separator) {
  currentSeparator = separator;
}

}  // namespace drahtolin
