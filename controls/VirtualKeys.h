#pragma once

// The one table of the Windows virtual-key numbers that the backends deliver: vk:: in
// controls/Types.h is made from it, and so is the page's table (web/ui.js, at build time).
// One line per key: DRAHTOLIN_VIRTUAL_KEY(name, number). A key of a row (the digits, the
// letters, the keypad's digits, F1 to F24) stands for its row: the others follow it in order.
// Only this file's lines of that form are read by the page's build.
#define DRAHTOLIN_VIRTUAL_KEYS(DRAHTOLIN_VIRTUAL_KEY) \
  DRAHTOLIN_VIRTUAL_KEY(Back, 0x08)                   \
  DRAHTOLIN_VIRTUAL_KEY(Tab, 0x09)                    \
  DRAHTOLIN_VIRTUAL_KEY(Return, 0x0D)                 \
  DRAHTOLIN_VIRTUAL_KEY(Shift, 0x10)                  \
  DRAHTOLIN_VIRTUAL_KEY(Control, 0x11)                \
  DRAHTOLIN_VIRTUAL_KEY(Menu, 0x12)                   \
  DRAHTOLIN_VIRTUAL_KEY(Pause, 0x13)                  \
  DRAHTOLIN_VIRTUAL_KEY(CapsLock, 0x14)               \
  DRAHTOLIN_VIRTUAL_KEY(Escape, 0x1B)                 \
  DRAHTOLIN_VIRTUAL_KEY(Space, 0x20)                  \
  DRAHTOLIN_VIRTUAL_KEY(PageUp, 0x21)                 \
  DRAHTOLIN_VIRTUAL_KEY(PageDown, 0x22)               \
  DRAHTOLIN_VIRTUAL_KEY(End, 0x23)                    \
  DRAHTOLIN_VIRTUAL_KEY(Home, 0x24)                   \
  DRAHTOLIN_VIRTUAL_KEY(Left, 0x25)                   \
  DRAHTOLIN_VIRTUAL_KEY(Up, 0x26)                     \
  DRAHTOLIN_VIRTUAL_KEY(Right, 0x27)                  \
  DRAHTOLIN_VIRTUAL_KEY(Down, 0x28)                   \
  DRAHTOLIN_VIRTUAL_KEY(PrintScreen, 0x2C)            \
  DRAHTOLIN_VIRTUAL_KEY(Insert, 0x2D)                 \
  DRAHTOLIN_VIRTUAL_KEY(Delete, 0x2E)                 \
  DRAHTOLIN_VIRTUAL_KEY(Key0, 0x30)                   \
  DRAHTOLIN_VIRTUAL_KEY(KeyA, 0x41)                   \
  DRAHTOLIN_VIRTUAL_KEY(LeftWindows, 0x5B)            \
  DRAHTOLIN_VIRTUAL_KEY(RightWindows, 0x5C)           \
  DRAHTOLIN_VIRTUAL_KEY(Apps, 0x5D)                   \
  DRAHTOLIN_VIRTUAL_KEY(Numpad0, 0x60)                \
  DRAHTOLIN_VIRTUAL_KEY(Multiply, 0x6A)               \
  DRAHTOLIN_VIRTUAL_KEY(Add, 0x6B)                    \
  DRAHTOLIN_VIRTUAL_KEY(Subtract, 0x6D)               \
  DRAHTOLIN_VIRTUAL_KEY(Decimal, 0x6E)                \
  DRAHTOLIN_VIRTUAL_KEY(Divide, 0x6F)                 \
  DRAHTOLIN_VIRTUAL_KEY(F1, 0x70)                     \
  DRAHTOLIN_VIRTUAL_KEY(NumLock, 0x90)                \
  DRAHTOLIN_VIRTUAL_KEY(ScrollLock, 0x91)             \
  DRAHTOLIN_VIRTUAL_KEY(Oem1, 0xBA)                   \
  DRAHTOLIN_VIRTUAL_KEY(OemPlus, 0xBB)                \
  DRAHTOLIN_VIRTUAL_KEY(OemComma, 0xBC)               \
  DRAHTOLIN_VIRTUAL_KEY(OemMinus, 0xBD)               \
  DRAHTOLIN_VIRTUAL_KEY(OemPeriod, 0xBE)              \
  DRAHTOLIN_VIRTUAL_KEY(Oem2, 0xBF)                   \
  DRAHTOLIN_VIRTUAL_KEY(Oem3, 0xC0)                   \
  DRAHTOLIN_VIRTUAL_KEY(Oem4, 0xDB)                   \
  DRAHTOLIN_VIRTUAL_KEY(Oem5, 0xDC)                   \
  DRAHTOLIN_VIRTUAL_KEY(Oem6, 0xDD)                   \
  DRAHTOLIN_VIRTUAL_KEY(Oem7, 0xDE)                   \
  DRAHTOLIN_VIRTUAL_KEY(Oem102, 0xE2)
