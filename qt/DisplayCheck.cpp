#include "qt/DisplayCheck.h"

#include <QRegularExpression>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace drahtolin::qt {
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

// The platforms that Qt said it could not find: 'Could not find the Qt platform plugin "NAME"'.
std::vector<std::string> MissingPlatforms() {
  static const QRegularExpression notFound(
      QStringLiteral("Could not find the Qt platform plugin \"([^\"]+)\""));
  std::vector<std::string> names;
  for (const THeldMessage& message : HeldMessages()) {
    const QRegularExpressionMatch match = notFound.match(message.Text);
    if (match.hasMatch()) {
      names.push_back(match.captured(1).toStdString());
    }
  }
  return names;
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const std::vector<std::string> missing = MissingPlatforms();
    if (!missing.empty()) {
      // A missing plugin is the cause, not the display; Qt's own lines follow the German one
      // for whoever has to find out more.
      std::fprintf(stderr, "%s\n", MissingPlatformMessage(missing.front()).c_str());
      for (const THeldMessage& message : HeldMessages()) {
        std::fprintf(stderr, "  Qt: %s\n", message.Text.toLocal8Bit().constData());
      }
      std::fprintf(stderr, "  Qt: %s\n",
                   text.section(QLatin1Char('\n'), 0, 0).toLocal8Bit().constData());
      std::fflush(stderr);
      std::_Exit(1);
    }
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

std::string MissingPlatformMessage(const std::string& platform) {
  // Debian's packages of Qt 6's platform plugins.
  std::string package;
  if (platform.starts_with("wayland")) {
    package = "qt6-wayland";
  } else if (platform == "vnc") {
    package = "qt6-qpa-plugins";
  } else if (platform == "xcb" || platform == "offscreen" || platform == "minimal" ||
             platform == "linuxfb" || platform == "eglfs") {
    package = "libqt6gui6";
  }
  std::string message = "drahtolin: Die Qt-Plattform \"" + platform + "\" fehlt";
  if (!package.empty()) {
    message += "; sie kommt mit dem Paket " + package + " (apt install " + package + ")";
  }
  return message + ". Ohne Fenster erzeugt drahtolin-cli die Objektdatei.";
}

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

}  // namespace drahtolin::qt
