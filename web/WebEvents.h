#pragma once

#include "controls/Application.h"
#include "web/WebBackend.h"

namespace drahtolin::web {

// The application and backend that the page's events reach (the exported functions
// WebKeyDown, WebKeyPress, WebPaste, WebCut, WebChanged, WebClick, WebPaint, WebEscape,
// WebSettingsChanged).
void ListenToPage(TApplication& application, TWebBackend& backend);

}  // namespace drahtolin::web
