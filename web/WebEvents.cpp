// The page's events into the control layer. The page calls one of these at a time and waits
// for it to finish (a modal box may keep it waiting), so that the events keep their order.
#include "web/WebEvents.h"

#include <emscripten/emscripten.h>

#include "web/WebCanvas.h"

namespace drahtolin::web {
namespace {

TApplication* application = nullptr;
TWebBackend* backend = nullptr;

TShiftState ShiftOf(int flags) {
  TShiftState shift;
  for (const TShiftFlag flag : {TShiftFlag::Shift, TShiftFlag::Alt, TShiftFlag::Ctrl}) {
    if ((flags & static_cast<int>(flag)) != 0) {
      shift = shift | flag;
    }
  }
  return shift;
}

}  // namespace

void ListenToPage(TApplication& app, TWebBackend& webBackend) {
  application = &app;
  backend = &webBackend;
}

}  // namespace drahtolin::web

using namespace drahtolin;
using namespace drahtolin::web;

extern "C" {

// The key-down of a field: the key as the handler left it (0: the field does nothing).
EMSCRIPTEN_KEEPALIVE int WebKeyDown(int id, int key, int shift) {
  TEdit* edit = backend != nullptr ? backend->Edit(id) : nullptr;
  return edit != nullptr ? edit->KeyDown(static_cast<TKey>(key), ShiftOf(shift)) : key;
}

// A character for a field: the one the field receives, 0 when it is dropped.
EMSCRIPTEN_KEEPALIVE int WebKeyPress(int id, int character) {
  TEdit* edit = backend != nullptr ? backend->Edit(id) : nullptr;
  if (edit == nullptr) {
    return character;
  }
  TKeyChar key = static_cast<TKeyChar>(character);
  return edit->KeyPress(key) ? static_cast<int>(key) : 0;
}

EMSCRIPTEN_KEEPALIVE void WebChanged(int id) {
  if (TEdit* edit = backend != nullptr ? backend->Edit(id) : nullptr) {
    edit->Changed();
  }
}

EMSCRIPTEN_KEEPALIVE void WebClick(int id) {
  if (TButton* button = backend != nullptr ? backend->Button(id) : nullptr) {
    button->Click();
  }
}

EMSCRIPTEN_KEEPALIVE void WebPaint(int id) {
  if (TPaintBox* box = backend != nullptr ? backend->PaintBox(id) : nullptr) {
    TWebCanvas canvas(id);
    box->Paint(canvas);
  }
}

// The browser's language changed.
EMSCRIPTEN_KEEPALIVE void WebSettingsChanged() {
  if (application != nullptr) {
    application->SettingsChanged();
  }
}

}  // extern "C"
