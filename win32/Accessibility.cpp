/*
 * Gives screen readers names, descriptions, a picture's role and spoken news for a window. Names,
 * descriptions and roles go two ways, through the annotation service and through the Serve
 * functions, so a missing service only drops the first. News is first tried as a UI Automation
 * notification; if that fails, it becomes a changed description followed by an event.
 */
#include "win32/Accessibility.h"

#include <oleacc.h>

#include "win32/NamedAccessible.h"
#include "win32/TextEncoding.h"

namespace drahtolin::win32 {
namespace {

// The annotation service, made once on the window's thread and kept for the process.
IAccPropServices* PropertyServices() {
  // A failure is kept as well: after one null, later calls get null without another try.
  static IAccPropServices* services = [] {
    IAccPropServices* made = nullptr;
    // S_FALSE: COM was initialised on this thread already, which is as good.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) ||
        FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&made)))) {
      return static_cast<IAccPropServices*>(nullptr);
    }
    return made;
  }();
  return services;
}

void AnnotateText(HWND window, const MSAAPROPID& property, const std::string& text) {
  IAccPropServices* services = PropertyServices();
  if (services == nullptr) {
    return;
  }
  // Empty text removes the annotation instead of setting an empty string, which would itself count
  // as the answer.
  if (text.empty()) {
    services->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, &property, 1);
    return;
  }
  const std::wstring wide = WideFromUtf8(text);
  services->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, property, wide.c_str());
}

// UI Automation's notification, looked up at run time: older systems lack it. The provider
// is the system's own for the window; the kinds are the documented numbers
// (NotificationKind_ActionCompleted, NotificationProcessing_ImportantMostRecent).
constexpr int ActionCompleted = 2;
constexpr int ImportantMostRecent = 1;
using THostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using TRaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

bool RaiseNotification(HWND window, const std::string& text) {
  // Loaded on the first call and never freed; a failed load is remembered too.
  static HMODULE automation = LoadLibraryW(L"uiautomationcore.dll");
  if (automation == nullptr) {
    return false;
  }
  const auto hostProvider = reinterpret_cast<THostProviderFromHwnd>(
      reinterpret_cast<void*>(GetProcAddress(automation, "UiaHostProviderFromHwnd")));
  const auto raise = reinterpret_cast<TRaiseNotificationEvent>(
      reinterpret_cast<void*>(GetProcAddress(automation, "UiaRaiseNotificationEvent")));
  if (hostProvider == nullptr || raise == nullptr) {
    return false;
  }
  IUnknown* provider = nullptr;
  if (FAILED(hostProvider(window, &provider)) || provider == nullptr) {
    return false;
  }
  // Both strings and the provider are owned here and released whatever the call returns; a failure
  // sends AnnounceFromWindow on to its fallback.
  BSTR displayed = SysAllocString(WideFromUtf8(text).c_str());
  BSTR activity = SysAllocString(L"Drahtolin.FileWritten");
  const HRESULT raised = raise(provider, ActionCompleted, ImportantMostRecent, displayed, activity);
  SysFreeString(activity);
  SysFreeString(displayed);
  provider->Release();
  return SUCCEEDED(raised);
}

}  // namespace

void AnnotateWindow(HWND window, const std::string& name, const std::string& description) {
  if (window == nullptr) {
    return;
  }
  AnnotateText(window, PROPID_ACC_NAME, name);
  AnnotateText(window, PROPID_ACC_DESCRIPTION, description);
  ServeAccessibleTexts(window, name, description);
}

void AnnotatePicture(HWND window) {
  if (window == nullptr) {
    return;
  }
  if (IAccPropServices* services = PropertyServices()) {
    VARIANT role;
    VariantInit(&role);
    // The role travels as an integer, so the VARIANT holds nothing that needs clearing.
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_GRAPHIC;
    services->SetHwndProp(window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, role);
  }
  ServeAccessibleRole(window, ROLE_SYSTEM_GRAPHIC);
}

void AnnounceFromWindow(HWND window, const std::string& text) {
  if (window == nullptr || RaiseNotification(window, text)) {
    return;
  }
  // A screen reader speaks a changed description only of what has the focus.
  HWND focus = GetFocus();
  // GA_ROOT follows parents, not owners: with the focus in a separate dialog the roots differ, and
  // the window itself is the target. GetFocus also gives null when another thread's window has the
  // focus.
  HWND target = focus != nullptr && GetAncestor(focus, GA_ROOT) == GetAncestor(window, GA_ROOT)
                    ? focus
                    : window;
  AnnotateText(target, PROPID_ACC_DESCRIPTION, text);
  if (target == window) {
    ServeAccessibleDescription(target, text);
  } else {
    // The news is temporary on a focused control: the callback annotates its own description
    // again, or clears the annotation if that is empty.
    ServeNewsUntilTheFocusLeaves(target, text, [](HWND left, const std::string& own) {
      AnnotateText(left, PROPID_ACC_DESCRIPTION, own);
    });
  }
  // Sent last, since a reader asks for the description on hearing the event and must find the new
  // text in place.
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, target, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace drahtolin::win32
