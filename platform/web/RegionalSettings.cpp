// The regional settings in WebAssembly: the decimal separator of the language the browser
// (under Node, the environment's locale) formats numbers in, asked of Intl.NumberFormat.
// The C library there knows the "C" locale only.
#include <emscripten/emscripten.h>

#include "generator/RegionalSettings.h"

namespace drahtolin {
namespace {

// The separator's code point, or 0 when it cannot be read. JavaScript inside: clang-format
// would split its operators.
// clang-format off
EM_JS(int, FormattedDecimalSeparator, (), {
  try {
    // The default locale is the browser's language (under Node, that of LANG or LC_ALL).
    var parts = new Intl.NumberFormat().formatToParts(1.5);
    for (var i = 0; i < parts.length; ++i) {
      if (parts[i].type === 'decimal') {
        return parts[i].value.length === 1 ? parts[i].value.charCodeAt(0) : 0;
      }
    }
  } catch (e) {
  }
  return 0;
});
// clang-format on

}  // namespace

char ReadRegionalDecimalSeparator() {
  const int separator = FormattedDecimalSeparator();
  // A separator of several bytes cannot be typed into a field one byte at a time.
  return separator > 0 && separator < 0x80 ? static_cast<char>(separator) : '.';
}

void MakeUserDefaultSettingsCurrent() {
  // Every reading asks the browser afresh; nothing to make current.
}

}  // namespace drahtolin
