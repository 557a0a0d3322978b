/*
 * Judges from the environment variables alone whether Qt has a display to look for, without trying
 * to connect to one.
 */
#include "window/DisplayCheck.h"

#include <cstdlib>

namespace drahtolin {
namespace {

// A variable set to an empty string counts as unset.
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::optional<std::string> NoDisplayMessage() {
  if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM")) {
    return std::nullopt;
  }
  return "drahtolin: Keine grafische Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY "
         "gesetzt); ohne Fenster erzeugt drahtolin-cli die Objektdatei.";
}

}  // namespace drahtolin
