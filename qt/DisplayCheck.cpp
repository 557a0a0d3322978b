#include "qt/DisplayCheck.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace drahtolin {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The context's strings live only as long as the call; the held copy keeps the category,
// which is all the default output shows.
struct THeldMessage {
  QtMsgType Type;
  std::string Category;
  QString Text;
};

std::vector<THeldMessage>& HeldMessages() {
  static std::vector<THeldMessage> messages;
  return messages;
}

QtMessageHandler& PreviousHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "drahtolin: Die grafische Anzeige%s%s%s lässt sich nicht öffnen; ohne Fenster "
                 "erzeugt drahtolin-cli die Objektdatei.\n",
                 display != nullptr ? " \"" : "", display != nullptr ? display : "",
                 display != nullptr ? "\"" : "");
    std::fflush(stderr);
    std::_Exit(1);
  }
  HeldMessages().push_back(
      {type, context.category != nullptr ? context.category : std::string(), text});
}

}  // namespace

std::optional<std::string> NoDisplayMessage() {
  if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM")) {
    return std::nullopt;
  }
  return "drahtolin: Keine grafische Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY "
         "gesetzt); ohne Fenster erzeugt drahtolin-cli die Objektdatei.";
}

void BeginStartupWatch() {
  PreviousHandler() = qInstallMessageHandler(HoldStartupMessage);
}

void EndStartupWatch() {
  qInstallMessageHandler(PreviousHandler());
  for (const THeldMessage& message : HeldMessages()) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.Category.c_str());
    qt_message_output(message.Type, context, message.Text);
  }
  HeldMessages().clear();
}

}  // namespace drahtolin
