/*
 * Turns an input/output error number into an exception that carries a German message for the user
 * and the number for the code that catches it.
 */
#include "objectfile/InOutError.h"

namespace drahtolin {

std::string InOutErrorMessage(int errorCode) {
  switch (errorCode) {
    case 2:
      return "Datei nicht gefunden";
    case 3:
      return "Ungültiger Dateiname";
    case 4:
      return "Zu viele geöffnete Dateien";
    case 5:
      return "Dateizugriff verweigert";
    case 100:
      return "Versuch hinter dem Dateiende zu lesen";
    case 101:
      return "Zu wenig Speicherplatz";
    case 106:
      return "Ungültige numerische Eingabe";
    default:
      // Numbers without a text of their own stay visible: 87 gives "E/A-Fehler 87".
      return "E/A-Fehler " + std::to_string(errorCode);
  }
}

EInOutError::EInOutError(int errorCode)
    : Exception(InOutErrorMessage(errorCode)), ErrorCode(errorCode) {}

}  // namespace drahtolin
