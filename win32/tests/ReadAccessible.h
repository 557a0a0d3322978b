#pragma once

// What a screen reader reads of a window through MSAA, for the tests of this backend.
#include <string>

#include "win32/TextEncoding.h"
#include "win32/WindowsApi.h"
// After windows.h.
#include <oleacc.h>

namespace drahtolin::win32 {

struct TRead {
  bool Found = false;
  std::string Name;
  std::string Description;
  LONG Role = 0;
};

// Asks the window's accessible object, as a screen reader does.
inline TRead ReadAccessible(HWND window) {
  TRead read;
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&accessible))) ||
      accessible == nullptr) {
    return read;
  }
  read.Found = true;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const auto take = [](BSTR text) {
    std::string taken = text != nullptr ? Utf8FromWide(std::wstring(text)) : std::string();
    SysFreeString(text);
    return taken;
  };
  BSTR name = nullptr;
  if (SUCCEEDED(accessible->get_accName(self, &name))) {
    read.Name = take(name);
  }
  BSTR description = nullptr;
  if (SUCCEEDED(accessible->get_accDescription(self, &description))) {
    read.Description = take(description);
  }
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(accessible->get_accRole(self, &role)) && role.vt == VT_I4) {
    read.Role = role.lVal;
  }
  accessible->Release();
  return read;
}

}  // namespace drahtolin::win32
