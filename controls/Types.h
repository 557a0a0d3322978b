#pragma once

#include <cstdint>

#include "controls/VirtualKeys.h"

namespace drahtolin {

// A key's code: the Windows virtual-key numbers, whichever backend runs. The digit and letter
// keys are their ASCII codes ('0'..'9', 'A'..'Z').
using TKey = std::uint16_t;
namespace vk {
#define DRAHTOLIN_VIRTUAL_KEY_CONSTANT(name, number) constexpr TKey name = number;
DRAHTOLIN_VIRTUAL_KEYS(DRAHTOLIN_VIRTUAL_KEY_CONSTANT)
#undef DRAHTOLIN_VIRTUAL_KEY_CONSTANT
}  // namespace vk

// One character that a keystroke delivers, as a Unicode code point; 0 is the null character,
// which a character handler sets to drop it.
using TKeyChar = char32_t;

enum class TShiftFlag : std::uint8_t { Shift = 1, Alt = 2, Ctrl = 4 };

// The modifier keys held during a keystroke.
class TShiftState {
 public:
  constexpr TShiftState() = default;
  constexpr TShiftState(TShiftFlag flag) : bits_(static_cast<std::uint8_t>(flag)) {}

  constexpr bool Contains(TShiftFlag flag) const {
    return (bits_ & static_cast<std::uint8_t>(flag)) != 0;
  }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr TShiftState operator|(TShiftState other) const {
    TShiftState both;
    both.bits_ = static_cast<std::uint8_t>(bits_ | other.bits_);
    return both;
  }
  friend constexpr bool operator==(TShiftState, TShiftState) = default;

 private:
  std::uint8_t bits_ = 0;
};

constexpr TShiftState operator|(TShiftFlag a, TShiftFlag b) {
  return TShiftState(a) | TShiftState(b);
}

// A control's place in its form's client area, or a form's on the screen, in pixels at 96 dpi.
struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TBounds&, const TBounds&) = default;
};

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

}  // namespace drahtolin
