// The shared behaviour suite on the web backend, in a page of headless Chromium
// (tests/web/behaviour_test.mjs): keys arrive as the page's key events at the form's
// elements, and ui.js turns them into key-downs and characters as for a user's keys; what the
// browser itself does with a key (Tab along the page's order, Enter or Space pressing a
// button) is done here as the browser does it. The boxes and the save dialog are answered
// through the seams of TWebBackend. Each wait is for the page's queue of events, through
// Asyncify, and has a bound.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "generator/DecimalSeparator.h"
#include "tests/controls/FormBehaviour.h"
#include "web/WebBackend.h"
#include "web/WebEvents.h"

namespace drahtolin::behaviour {
namespace {

// JavaScript inside: clang-format would split its operators.
// clang-format off
// The key event a keyboard gives for the character, sent to the element with the focus.
EM_JS(void, JsTypeCharacter, (int character), {
  var text = String.fromCodePoint(character);
  var named = { 8: ["Backspace", "Backspace"], 13: ["Enter", "Enter"], 27: ["Escape", "Escape"],
                32: [" ", "Space"], 44: [",", "Comma"], 45: ["-", "Minus"], 46: [".", "Period"] };
  var key = named[character] ? named[character][0] : text;
  var code = named[character] ? named[character][1]
           : /^[0-9]$/.test(text) ? "Digit" + text
           : /^[a-zA-Z]$/.test(text) ? "Key" + text.toUpperCase() : "";
  document.activeElement.dispatchEvent(new KeyboardEvent("keydown", {
    key: key, code: code, bubbles: true, cancelable: true
  }));
});
// What a click after the field's text does: the focus, the caret at the end, nothing selected.
EM_JS(void, JsClickAfterText, (const char* name), {
  var field = document.getElementById(UTF8ToString(name));
  field.focus();
  field.setSelectionRange(field.value.length, field.value.length);
});
// What the browser does with Tab (the next element of the form open on top, in the page's
// order, round to the first), with Enter or Space on a button (a click), and with Home in a
// field (the caret before the text, where the page leaves the key to the browser); any other
// key goes to the element as its event.
EM_JS(void, JsPressKey, (int key), {
  var focused = document.activeElement;
  if (key === VirtualKeys.Tab) {
    var open = document.querySelector("dialog.form[open]");
    var client = open ? "#" + open.id + "-client" : "#client";
    var stops = Array.prototype.slice.call(document.querySelectorAll(client + " input, " + client + " button"));
    var next = stops[(stops.indexOf(focused) + 1) % stops.length];
    next.focus();
    if (next.tagName === "INPUT") { next.select(); }
  } else if ((key === VirtualKeys.Return || key === VirtualKeys.Space) && focused.tagName === "BUTTON") {
    focused.click();
  } else if (key === VirtualKeys.Return) {
    focused.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", code: "Enter", bubbles: true, cancelable: true }));
  } else if (key === VirtualKeys.Escape) {
    focused.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", code: "Escape", bubbles: true, cancelable: true }));
  } else if (key === VirtualKeys.Home || key === VirtualKeys.Delete) {
    var name = key === VirtualKeys.Home ? "Home" : "Delete";
    var down = new KeyboardEvent("keydown", { key: name, code: name, bubbles: true, cancelable: true });
    if (focused.dispatchEvent(down) && key === VirtualKeys.Home && focused.tagName === "INPUT") {
      focused.setSelectionRange(0, 0);
    }
  }
});
// Until every event so far is handled and every repaint asked for is done; at most 10 s.
EM_ASYNC_JS(int, JsSettle, (), {
  var bound = new Promise(function (resolve) { setTimeout(function () { resolve(0); }, 10000); });
  return await Promise.race([WebUi.settled().then(function () { return 1; }), bound]);
});
// The name and description Chromium gives a screen reader: aria-label and the text of the
// element aria-describedby names, as "name\ndescription".
EM_JS(char*, JsReadAloud, (const char* name), {
  var element = document.getElementById(UTF8ToString(name));
  var described = element && document.getElementById(element.getAttribute("aria-describedby") || "");
  return WebUi.newCString((element && element.getAttribute("aria-label") || "") + "\n" +
                          (described ? described.textContent : ""));
});
EM_JS(void, JsDestroyForm, (), { WebUi.destroyForm(); });
EM_JS(void, JsReportResult, (int status), { window.behaviourResult = status; });
// clang-format on

class TWebFormDriver final : public TSeamsFormDriver {
 public:
  TWebFormDriver() : application_(backend_) {
    SetDecimalSeparator(',');
    BackspaceFlag = false;
    backend_.AnswerBox = [this](bool error, const std::string& caption, const std::string& text) {
      SeeBox(TSeenBox{error, caption, text});
    };
    backend_.AnswerSaveDialog = [this](std::string& fileName) {
      const std::optional<std::string> answer = AnswerSaveDialog(fileName);
      if (answer) {
        fileName = *answer;
      }
      return answer.has_value();
    };
    application_.Title = "Drahtolin";
    application_.OnSettingsChange = [] { AdoptRegionalSettings(); };
    application_.CreateForm(Form1);
    auto paint = Form1->Preview->OnPaint;
    Form1->Preview->OnPaint = [this, paint](TControl* sender, TCanvas& canvas) {
      ++paints_;
      paint(sender, canvas);
    };
    web::ListenToPage(application_, backend_);
    Form1->Show();
    Settle();
  }
  ~TWebFormDriver() override {
    Settle();
    JsDestroyForm();
  }

  TForm1& Form() override { return *Form1; }

  void Type(TEdit& edit, std::u32string_view characters) override {
    JsClickAfterText(edit.Name().c_str());
    TypeIntoFocus(characters);
  }
  void TypeIntoFocus(std::u32string_view characters) override {
    for (const char32_t character : characters) {
      JsTypeCharacter(static_cast<int>(character));
    }
    Settle();
  }
  void PressKey(TKey key) override {
    JsPressKey(key);
    Settle();
  }
  void Settle() override { EXPECT_EQ(JsSettle(), 1) << "the page's events did not settle in 10 s"; }
  int PreviewRepaints() override { return paints_; }
  TReadAloud ReadAloud(TControl& control) override {
    char* read = JsReadAloud(control.Name().c_str());
    const std::string both = read;
    std::free(read);
    const std::size_t end = both.find('\n');
    return TReadAloud{both.substr(0, end), both.substr(end + 1)};
  }

 private:
  web::TWebBackend backend_;
  TApplication application_;
  int paints_ = 0;
};

}  // namespace

std::unique_ptr<TFormDriver> MakeFormDriver() {
  return std::make_unique<TWebFormDriver>();
}

}  // namespace drahtolin::behaviour

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  drahtolin::behaviour::JsReportResult(status);
  return status;
}
