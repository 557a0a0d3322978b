// The page's events into the control layer. The page calls one of these at a time and waits
// for it to finish (a modal box may keep it waiting), so that the events keep their order.
// Each runs inside RunGuarded: no exception reaches the page's JavaScript.
#include "web/WebEvents.h"

#include <emscripten/emscripten.h>

#include "web/WebCanvas.h"
#include "web/WebEditPeer.h"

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

TWebEditPeer& EditPeerOf(TEdit& edit) {
  return static_cast<TWebEditPeer&>(edit.Peer());
}

// Runs body guarded once the page is listened to; before that, there is no one to hear.
template <typename TBody>
void Guarded(TBody&& body) {
  if (application != nullptr && backend != nullptr) {
    RunGuarded(*application, body);
  }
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

// The key-down of a field: the key as the handler left it (0: the field does nothing). Where
// the page left the key's editing to the program (edits: a key without a character, such as
// Delete), the field does what the key left does.
EMSCRIPTEN_KEEPALIVE int WebKeyDown(int id, int key, int shift, int edits) {
  int remaining = key;
  Guarded([&] {
    if (TEdit* edit = backend->Edit(id)) {
      remaining = edit->KeyDown(static_cast<TKey>(key), ShiftOf(shift));
      if (edits != 0 && remaining != 0) {
        EditPeerOf(*edit).PerformKey(static_cast<TKey>(remaining));
      }
    }
  });
  return remaining;
}

// A character for a field: the handler judges it, and the field takes what passed. Answers
// what the page is to do with the clipboard (TClipboardRequest's number).
EMSCRIPTEN_KEEPALIVE int WebKeyPress(int id, int character) {
  TClipboardRequest request = TClipboardRequest::None;
  Guarded([&] {
    if (TEdit* edit = backend->Edit(id)) {
      TKeyChar passed = static_cast<TKeyChar>(character);
      if (edit->KeyPress(passed)) {
        request = EditPeerOf(*edit).Receive(passed);
      }
    }
  });
  return static_cast<int>(request);
}

// The clipboard's text for the field's paste (UTF-8).
EMSCRIPTEN_KEEPALIVE void WebPaste(int id, const char* text) {
  Guarded([&] {
    if (TEdit* edit = backend->Edit(id)) {
      EditPeerOf(*edit).Paste(text);
    }
  });
}

// The clipboard holds the field's selection: the cut takes it out.
EMSCRIPTEN_KEEPALIVE void WebCut(int id) {
  Guarded([&] {
    if (TEdit* edit = backend->Edit(id)) {
      EditPeerOf(*edit).Cut();
    }
  });
}

EMSCRIPTEN_KEEPALIVE void WebChanged(int id) {
  Guarded([&] {
    if (TEdit* edit = backend->Edit(id)) {
      edit->Changed();
    }
  });
}

EMSCRIPTEN_KEEPALIVE void WebClick(int id) {
  Guarded([&] {
    if (TButton* button = backend->Button(id)) {
      button->Click();
    }
  });
}

EMSCRIPTEN_KEEPALIVE void WebPaint(int id) {
  Guarded([&] {
    if (TPaintBox* box = backend->PaintBox(id)) {
      TWebCanvas canvas(id);
      box->Paint(canvas);
    }
  });
}

// Escape in a form's dialog: its cancel button.
EMSCRIPTEN_KEEPALIVE void WebEscape(int formId) {
  Guarded([&] {
    if (TForm* form = backend->Form(formId)) {
      form->EscapePressed();
    }
  });
}

// The browser's language changed.
EMSCRIPTEN_KEEPALIVE void WebSettingsChanged() {
  Guarded([] { application->SettingsChanged(); });
}

}  // extern "C"
