#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "controls/Backend.h"

// The page's side of the web backend (ui.js), called from C++: one function per thing a peer
// asks of the page. Controls are known to the page by number. Text goes both ways as UTF-8.
namespace drahtolin::web {

// Forms are known by number too: 0 is the page's window, every other one a modal dialog of
// the page. The controls created next go into form formId.
void DomBuildForm(int formId);
// The client area's size.
void DomSizeForm(int formId, int width, int height);
void DomSetFormCaption(int formId, const std::string& caption);
void DomSetFormFont(int formId, const std::string& name, int points);
void DomShowForm();
// A modal dialog's form, shown until DomHideForm; the page behind takes no input meanwhile.
void DomShowModalForm(int formId);
void DomHideForm(int formId);
// The dialog's element leaves the page.
void DomDestroyForm(int formId);
void DomCreateEdit(int id, const std::string& name, int left, int top, int width, int height,
                   const std::string& text);
std::string DomEditText(int id);
void DomSetEditText(int id, const std::string& text);
// A field's text and its selection, from anchor to caret, in code points.
struct TDomEditState {
  std::string Text;
  std::size_t Anchor = 0;
  std::size_t Caret = 0;
};
TDomEditState DomEditState(int id);
// The text and selection an edit gave the field; kept for a reload as the text is.
void DomSetEditState(int id, const TDomEditState& state);
void DomFocus(int id);
bool DomFocused(int id);
void DomSelectAll(int id);
// A phone's keyboard for the field: its number keys.
void DomUseDecimalKeyboard(int id);
void DomCreateButton(int id, const std::string& name, int left, int top, int width, int height,
                     const std::string& caption);
void DomCreateLabel(int id, const std::string& name, int left, int top, const std::string& caption,
                    const std::string& fontName, int points);
void DomAddLabelWord(int id, int left, int width, int height, int ascent, const std::string& word);
int DomLabelWidth(int id);
int DomLabelHeight(int id);
void DomCreatePaintBox(int id, const std::string& name, int left, int top, int width, int height);
void DomInvalidate(int id);
void DomSetTabOrder(int formId, const int* ids, int count);
// What a screen reader says of the control: its aria-label, and a description in a hidden
// element it points to. Nothing on the page changes.
void DomSetAccessibleText(int id, const std::string& name, const std::string& description);
// Said by a screen reader at once, through a live region that shows nothing.
void DomAnnounce(const std::string& text);

// Modal, each until the user closes it.
void DomShowBox(const std::string& caption, const std::string& text, bool error);
// The name the user confirmed; false when the dialog was cancelled.
// moreFilters are the file types listed after the first.
bool DomSaveDialog(const std::string& filterLabel, const std::string& filterPattern,
                   const std::string& defaultExt, std::string& fileName,
                   const std::vector<TSaveDialogFilter>& moreFilters);

}  // namespace drahtolin::web
