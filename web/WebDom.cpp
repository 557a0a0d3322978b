// The C++ ends of the page's functions (ui.js, the object WebUi). The page keeps the controls
// as elements; these calls only pass numbers and UTF-8 text across.
#include "web/WebDom.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace drahtolin::web {
namespace {

// JavaScript inside: clang-format would split its operators.
// clang-format off
EM_JS(void, JsBuildForm, (int formId), { WebUi.buildForm(formId); });
EM_JS(void, JsSizeForm, (int formId, int width, int height),
      { WebUi.sizeForm(formId, width, height); });
// Text crosses as the address of a zero-terminated UTF-8 string. UTF8ToString copies it into a
// JavaScript string before the page's function runs, so the C++ buffer need only live as long as
// the call. A zero byte inside the text would end it there.
EM_JS(void, JsSetFormCaption, (int formId, const char* caption),
      { WebUi.setFormCaption(formId, UTF8ToString(caption)); });
EM_JS(void, JsSetFormFont, (int formId, const char* name, int points),
      { WebUi.setFormFont(formId, UTF8ToString(name), points); });
EM_JS(void, JsShowForm, (), { WebUi.showForm(); });
// A plain EM_JS call, so C++ runs on as soon as the page's function returns; unlike JsShowBox it
// does not wait for the user.
EM_JS(void, JsShowModalForm, (int formId), { WebUi.showModalForm(formId); });
EM_JS(void, JsHideForm, (int formId), { WebUi.hideForm(formId); });
EM_JS(void, JsDestroyDialogForm, (int formId), { WebUi.destroyDialogForm(formId); });
EM_JS(void, JsCreateEdit,
      (int id, const char* name, int left, int top, int width, int height, const char* text),
      { WebUi.createEdit(id, UTF8ToString(name), left, top, width, height, UTF8ToString(text)); });
// The returned string lies in the C++ heap and belongs to the caller, who has to pass it to
// Adopted exactly once.
EM_JS(char*, JsEditText, (int id), { return WebUi.newCString(WebUi.editText(id)); });
EM_JS(void, JsSetEditText, (int id, const char* text),
      { WebUi.setEditText(id, UTF8ToString(text)); });
// One call fetches text and selection together, so the three belong to the same moment. An EM_JS
// function returns a single value, so the two positions go out through pointers. HEAP32 counts in
// 32-bit units, hence the shift: byte address 1024 is element 256. Both pointers must therefore be
// aligned addresses of 32-bit integers.
EM_JS(char*, JsEditState, (int id, int* anchor, int* caret), {
  var state = WebUi.editState(id);
  HEAP32[anchor >> 2] = state.anchor;
  HEAP32[caret >> 2] = state.caret;
  return WebUi.newCString(state.text);
});
EM_JS(void, JsSetEditState, (int id, const char* text, int anchor, int caret),
      { WebUi.setEditState(id, UTF8ToString(text), anchor, caret); });
EM_JS(void, JsFocus, (int id), { WebUi.focus(id); });
EM_JS(int, JsFocused, (int id), { return WebUi.focused(id) ? 1 : 0; });
EM_JS(void, JsSelectAll, (int id), { WebUi.selectAll(id); });
EM_JS(void, JsUseDecimalKeyboard, (int id), { WebUi.useDecimalKeyboard(id); });
EM_JS(void, JsCreateButton,
      (int id, const char* name, int left, int top, int width, int height, const char* caption), {
        WebUi.createButton(id, UTF8ToString(name), left, top, width, height, UTF8ToString(caption));
      });
EM_JS(void, JsCreateLabel,
      (int id, const char* name, int left, int top, const char* caption, const char* fontName,
       int points),
      {
        WebUi.createLabel(id, UTF8ToString(name), left, top, UTF8ToString(caption),
                          UTF8ToString(fontName), points);
      });
EM_JS(void, JsAddLabelWord, (int id, int left, int width, int height, int ascent, const char* word),
      { WebUi.addLabelWord(id, left, width, height, ascent, UTF8ToString(word)); });
// Width and height take a call each, since only one number can be returned; each call asks the
// page for the whole size.
EM_JS(int, JsLabelWidth, (int id), { return WebUi.labelSize(id).width; });
EM_JS(int, JsLabelHeight, (int id), { return WebUi.labelSize(id).height; });
EM_JS(void, JsCreatePaintBox, (int id, const char* name, int left, int top, int width, int height),
      { WebUi.createPaintBox(id, UTF8ToString(name), left, top, width, height); });
EM_JS(void, JsInvalidate, (int id), { WebUi.invalidate(id); });
// subarray is only a view of C++ memory, and its end is exclusive: ids at byte address 1024 with a
// count of 3 covers elements 256 to 258. Array.from copies them, so the page may keep the order
// after the caller's array is gone.
EM_JS(void, JsSetTabOrder, (int formId, const int* ids, int count),
      { WebUi.setTabOrder(formId, Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + count))); });
EM_JS(void, JsSetAccessibleText, (int id, const char* name, const char* description),
      { WebUi.setAccessibleText(id, UTF8ToString(name), UTF8ToString(description)); });
EM_JS(void, JsAnnounce, (const char* text), { WebUi.announce(UTF8ToString(text)); });
// Suspends the calling C++ code until the page's promise settles, which needs Asyncify in the
// build. The texts are converted before the wait begins.
EM_ASYNC_JS(void, JsShowBox, (const char* caption, const char* text, int error),
            { await WebUi.showBox(UTF8ToString(caption), UTF8ToString(text), error !== 0); });
// Suspends C++ like JsShowBox. A null name becomes the null pointer and means cancelled, while an
// empty name would still come back as an allocated string; the two must stay distinct for
// DomSaveDialog.
EM_ASYNC_JS(char*, JsSaveDialog,
            (const char* filterLabel, const char* filterPattern, const char* defaultExt,
             const char* fileName, const char* moreFilters),
            {
              var name =
                  await WebUi.saveDialog(UTF8ToString(filterLabel), UTF8ToString(filterPattern),
                                         UTF8ToString(defaultExt), UTF8ToString(fileName),
                                         UTF8ToString(moreFilters));
              return name === null ? 0 : WebUi.newCString(name);
            });
// clang-format on

// Takes over a string the page allocated with malloc.
std::string Adopted(char* text) {
  // The bytes are copied before the free below. A null pointer gives an empty string, and free
  // accepts null, so no separate branch is needed.
  std::string adopted = text != nullptr ? text : "";
  std::free(text);
  return adopted;
}

}  // namespace

void DomBuildForm(int formId) {
  JsBuildForm(formId);
}
void DomSizeForm(int formId, int width, int height) {
  JsSizeForm(formId, width, height);
}
void DomSetFormCaption(int formId, const std::string& caption) {
  JsSetFormCaption(formId, caption.c_str());
}
void DomSetFormFont(int formId, const std::string& name, int points) {
  JsSetFormFont(formId, name.c_str(), points);
}
void DomShowForm() {
  JsShowForm();
}
void DomShowModalForm(int formId) {
  JsShowModalForm(formId);
}
void DomHideForm(int formId) {
  JsHideForm(formId);
}
void DomDestroyForm(int formId) {
  JsDestroyDialogForm(formId);
}
void DomCreateEdit(int id, const std::string& name, int left, int top, int width, int height,
                   const std::string& text) {
  JsCreateEdit(id, name.c_str(), left, top, width, height, text.c_str());
}
std::string DomEditText(int id) {
  return Adopted(JsEditText(id));
}
void DomSetEditText(int id, const std::string& text) {
  JsSetEditText(id, text.c_str());
}
TDomEditState DomEditState(int id) {
  // Plain int, because the page writes exactly 32 bits through each address. The values hold only
  // after JsEditState has returned, so they are copied into the state after that call.
  int anchor = 0;
  int caret = 0;
  TDomEditState state;
  state.Text = Adopted(JsEditState(id, &anchor, &caret));
  state.Anchor = static_cast<std::size_t>(anchor);
  state.Caret = static_cast<std::size_t>(caret);
  return state;
}
void DomSetEditState(int id, const TDomEditState& state) {
  // Takes the same three values that DomEditState delivers and sets them in one call, so the page
  // never gets a new text with positions meant for the old one. The positions must fit into an
  // int.
  JsSetEditState(id, state.Text.c_str(), static_cast<int>(state.Anchor),
                 static_cast<int>(state.Caret));
}
void DomFocus(int id) {
  JsFocus(id);
}
bool DomFocused(int id) {
  return JsFocused(id) != 0;
}
void DomSelectAll(int id) {
  JsSelectAll(id);
}
void DomUseDecimalKeyboard(int id) {
  JsUseDecimalKeyboard(id);
}
void DomCreateButton(int id, const std::string& name, int left, int top, int width, int height,
                     const std::string& caption) {
  JsCreateButton(id, name.c_str(), left, top, width, height, caption.c_str());
}
void DomCreateLabel(int id, const std::string& name, int left, int top, const std::string& caption,
                    const std::string& fontName, int points) {
  JsCreateLabel(id, name.c_str(), left, top, caption.c_str(), fontName.c_str(), points);
}
void DomAddLabelWord(int id, int left, int width, int height, int ascent, const std::string& word) {
  JsAddLabelWord(id, left, width, height, ascent, word.c_str());
}
int DomLabelWidth(int id) {
  return JsLabelWidth(id);
}
int DomLabelHeight(int id) {
  return JsLabelHeight(id);
}
void DomCreatePaintBox(int id, const std::string& name, int left, int top, int width, int height) {
  JsCreatePaintBox(id, name.c_str(), left, top, width, height);
}
void DomInvalidate(int id) {
  JsInvalidate(id);
}
void DomSetTabOrder(int formId, const int* ids, int count) {
  // ids must point to count readable ints; nothing here checks the length, and the page copies the
  // numbers before the call returns.
  JsSetTabOrder(formId, ids, count);
}
void DomSetAccessibleText(int id, const std::string& name, const std::string& description) {
  JsSetAccessibleText(id, name.c_str(), description.c_str());
}
void DomAnnounce(const std::string& text) {
  JsAnnounce(text.c_str());
}
void DomShowBox(const std::string& caption, const std::string& text, bool error) {
  // Returns only when the box has been closed. The references must stay valid until then, which
  // holds for arguments of the suspended caller.
  JsShowBox(caption.c_str(), text.c_str(), error ? 1 : 0);
}
bool DomSaveDialog(const std::string& filterLabel, const std::string& filterPattern,
                   const std::string& defaultExt, std::string& fileName,
                   const std::vector<TSaveDialogFilter>& moreFilters) {
  // The further file types as lines of label TAB pattern, texts that hold neither.
  std::string more;
  // Every entry ends with a line feed, the last one too: the pairs "A", "*.a" and "B", "*.b" give
  // "A\t*.a\nB\t*.b\n". With no further types the text stays empty.
  for (const TSaveDialogFilter& filter : moreFilters) {
    more += filter.Label + '\t' + filter.Pattern + '\n';
  }
  // fileName is read here as the suggestion and not written until the dialog has been answered.
  char* chosen = JsSaveDialog(filterLabel.c_str(), filterPattern.c_str(), defaultExt.c_str(),
                              fileName.c_str(), more.c_str());
  // Tested before Adopted, which would turn null into an empty string and lose the difference
  // between cancelling and an empty name. On cancel fileName keeps what the caller put in.
  if (chosen == nullptr) {
    return false;
  }
  // Replaces the suggestion and frees the page's string in one step.
  fileName = Adopted(chosen);
  return true;
}

}  // namespace drahtolin::web
