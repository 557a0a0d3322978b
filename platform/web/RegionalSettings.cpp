// The regional settings in WebAssembly: the decimal separator of the browser's language
// (navigator.language) from a small table of common languages, and for any other language,
// or under Node (the environment's locale), asked of Intl.NumberFormat, whose first use costs
// the page's start a good part of its time. The C library there knows the "C" locale only.
#include <emscripten/emscripten.h>

#include "generator/RegionalSettings.h"

namespace drahtolin {
namespace {

// The separator's code point, or 0 when it cannot be read. JavaScript inside: clang-format
// would split its operators.
// clang-format off
EM_JS(int, FormattedDecimalSeparator, (), {
  // As Intl formats numbers in these languages (a page test checks each against Intl).
  var Separators = {
    'de': ',', 'de-de': ',', 'de-at': ',', 'de-ch': '.', 'de-li': '.', 'de-lu': ',', 'de-be': ',',
    'en': '.', 'en-us': '.', 'en-gb': '.', 'en-ca': '.', 'en-au': '.', 'en-ie': '.', 'en-in': '.',
    'fr': ',', 'fr-fr': ',', 'fr-be': ',', 'fr-ca': ',', 'fr-lu': ',',
    'it': ',', 'it-it': ',', 'it-ch': '.', 'es': ',', 'es-es': ',', 'es-mx': '.', 'es-us': '.',
    'pt': ',', 'pt-br': ',', 'pt-pt': ',', 'nl': ',', 'nl-nl': ',', 'nl-be': ',',
    'pl': ',', 'pl-pl': ',', 'cs': ',', 'cs-cz': ',', 'sk': ',', 'sl': ',', 'hu': ',', 'ro': ',',
    'da': ',', 'da-dk': ',', 'sv': ',', 'sv-se': ',', 'nb': ',', 'nb-no': ',', 'fi': ',',
    'ru': ',', 'ru-ru': ',', 'uk': ',', 'tr': ',', 'el': ',',
    'ja': '.', 'ja-jp': '.', 'zh': '.', 'zh-cn': '.', 'zh-tw': '.', 'ko': '.', 'ko-kr': '.'
  };
  try {
    if (typeof navigator === 'object' && typeof navigator.language === 'string') {
      var known = Separators[navigator.language.toLowerCase()];
      if (known !== undefined) {
        return known.charCodeAt(0);
      }
    }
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
