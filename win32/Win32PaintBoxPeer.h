#pragma once

#include "controls/Backend.h"
#include "win32/ChildWindow.h"

namespace drahtolin::win32 {

// A child window of its own class that paints through a GDI canvas: WM_PAINT draws
// TPaintBox::Paint into a bitmap of the box's size, which then goes to the screen in one
// copy, so a repaint while typing does not flicker.
class TWin32PaintBoxPeer final : public TPaintBoxPeer, public TChildWindow {
 public:
  TWin32PaintBoxPeer(TWin32FormPeer& form, TPaintBox& box, const TBounds& bounds);
  ~TWin32PaintBoxPeer() override;

  void Invalidate() override;

  static void RegisterWindowClass(HINSTANCE instance);
  static void UnregisterWindowClass(HINSTANCE instance);

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  TPaintBox& box_;
};

}  // namespace drahtolin::win32
