#pragma once

#include <string>
#include <vector>

#include "controls/Backend.h"

// The page's side of the web backend (ui.js), called from C++: one function per thing a peer
// asks of the page. Controls are known to the page by number. Text goes both ways as UTF-8.
namespace drahtolin::web {

// The client area's size.
void DomSizeForm(int width, int height);
void DomSetFormCaption(const std::string& caption);
void DomSetFormFont(const std::string& name, int points);
void DomShowForm();
void DomCreateEdit(int id, const std::string& name, int left, int top, int width, int height,
                   const std::string& text);
std::string DomEditText(int id);
void DomSetEditText(int id, const std::string& text);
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
void DomSetTabOrder(const int* ids, int count);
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
