// Reads the window's pixels off the screen and finds the ink of its captions and fields.
#include "win32/InkProbe.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "paint/CaptionLayout.h"

namespace drahtolin::win32 {
namespace {

// The client area's pixels, top-down, one 32-bit BGRX value each.
class TClientPicture {
 public:
  // Has to succeed before the other methods see any pixels: until then both sizes are 0 and Inked
  // answers false everywhere. It copies from the screen, not from the window, so whatever covers
  // the window at that moment is read as well. False for an empty client area or when either the
  // copy or the read-out of the pixels fails.
  bool Read(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    width_ = client.right;
    height_ = client.bottom;
    if (width_ <= 0 || height_ <= 0) {
      return false;
    }
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width_, height_);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    bool read = BitBlt(memory, 0, 0, width_, height_, screen, origin.x, origin.y, SRCCOPY);
    // GetDIBits requires a bitmap that is not selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, previous);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // A negative height asks for the top row first. Inked relies on that when it finds row y at
    // index y * width_; 32-bit rows have no padding between them.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    read = read &&
           GetDIBits(memory, bitmap, 0, height_, pixels_.data(), &info, DIB_RGB_COLORS) == height_;
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return read;
  }

  // A point outside the picture counts as blank, so callers may scan a rectangle that reaches past
  // the client area.
  bool Inked(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
      return false;
    }
    const unsigned pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
    const unsigned blue = pixel & 0xFF;
    const unsigned green = (pixel >> 8) & 0xFF;
    const unsigned red = (pixel >> 16) & 0xFF;
    // The weights add up to 1000, which keeps the brightness in whole numbers. Pure red gives 255
    // * 299 = 76245, below 128000, and is ink; pure green gives 255 * 587 = 149685 and is not.
    return red * 299 + green * 587 + blue * 114 < 128 * 1000;
  }

  // The first and one past the last column from left to right (exclusive) with ink between
  // the rows top and bottom; left == right when there is none.
  std::pair<int, int> InkColumns(int left, int right, int top, int bottom) const {
    // Start values that cross: for columns 10 to 20 they are 20 and 9, so first stays above last
    // until a column with ink pulls them together.
    int first = right;
    int last = left - 1;
    for (int x = left; x < right; ++x) {
      for (int y = top; y < bottom; ++y) {
        if (Inked(x, y)) {
          first = std::min(first, x);
          last = std::max(last, x);
          // One dark pixel settles the column.
          break;
        }
      }
    }
    return first <= last ? std::make_pair(first, last + 1) : std::make_pair(0, 0);
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<unsigned> pixels_;
};

RECT ClientRectOf(HWND child, HWND parent) {
  RECT bounds{};
  GetWindowRect(child, &bounds);
  // A RECT is laid out as two POINTs, hence the count of 2; the null window stands for screen
  // coordinates.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

// Equal edges can only mean no ink here, since a single inked column x already comes as x and x +
// 1.
void PrintInkOrNone(std::pair<int, int> ink) {
  if (ink.first == ink.second) {
    std::printf("-\t-");
  } else {
    std::printf("%d\t%d", ink.first, ink.second);
  }
}

void PrintWords(const TClientPicture& picture, const RECT& label, const std::string& text,
                int dpi) {
  // The window's captions are in "MS Sans Serif" 8 pt, the file name's in 12 pt: the one
  // whose cell the label holds.
  const double scale = dpi / 96.0;
  const TFont large{"MS Sans Serif", 12};
  const bool isLarge = label.bottom - label.top >= ScaleDesignPixels(20, scale);
  const auto layout = LayOutCaption(text, isLarge ? large : TFont{"MS Sans Serif", 8});
  // Without a layout there are no designed positions to compare with, and the label gets no line
  // at all.
  if (!layout) {
    return;
  }
  const auto& words = layout->Words;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const int designedLeft = label.left + ScaleDesignPixels(words[k].Left, scale);
    // The sum is scaled in one piece; scaling left edge and width separately could add up two
    // roundings.
    const int designedRight = label.left + ScaleDesignPixels(words[k].Left + words[k].Width, scale);
    // The gap between two words is split in the middle. With a word at 0 of width 30 and the next
    // at 34, the border is 30 + 4 / 2 = 32 before scaling. The word before computes its right
    // border from the same terms, so the two rooms meet without overlapping and no ink is counted
    // twice.
    const int roomLeft =
        k == 0 ? label.left
               : label.left + ScaleDesignPixels(
                                  words[k - 1].Left + words[k - 1].Width +
                                      (words[k].Left - words[k - 1].Left - words[k - 1].Width) / 2,
                                  scale);
    const int roomRight =
        k + 1 == words.size()
            ? label.right
            : label.left +
                  ScaleDesignPixels(words[k].Left + words[k].Width +
                                        (words[k + 1].Left - words[k].Left - words[k].Width) / 2,
                                    scale);
    std::printf("word\t%ld\t%ld\t%d\t%d\t", label.left, label.top, designedLeft, designedRight);
    PrintInkOrNone(picture.InkColumns(roomLeft, roomRight, label.top, label.bottom));
    std::printf("\t%s\n", words[k].Text.c_str());
  }
}

struct TInkContext {
  HWND Window;
  int Dpi;
  TTextOf TextOf;
  const TClientPicture* Picture;
};

// Returns TRUE on every path, as FALSE would end the enumeration. EnumChildWindows also visits the
// children of children, which the parent check skips.
BOOL CALLBACK PrintChildInk(HWND child, LPARAM contextParameter) {
  const auto& context = *reinterpret_cast<const TInkContext*>(contextParameter);
  if (GetParent(child) != context.Window || !IsWindowVisible(child)) {
    return TRUE;
  }
  char className[32] = {};
  GetClassNameA(child, className, sizeof className);
  const std::string text = context.TextOf(child);
  if (lstrcmpiA(className, "Static") == 0) {
    PrintWords(*context.Picture, ClientRectOf(child, context.Window), text, context.Dpi);
  } else if (lstrcmpiA(className, "Edit") == 0) {
    // The inner area (the client rectangle, without the sunken frame) is scanned; the text
    // is drawn within the formatting rectangle, and cut off at its edges.
    RECT inner{};
    GetClientRect(child, &inner);
    // Starts as the client rectangle, which stays in force if the field does not answer within the
    // 2000 ms.
    RECT formatting = inner;
    DWORD_PTR answered = 0;
    SendMessageTimeoutA(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&formatting),
                        SMTO_ABORTIFHUNG, 2000, &answered);
    // Where the first character stands: left of the room when the text is scrolled.
    DWORD_PTR position = 0;
    SendMessageTimeoutA(child, EM_POSFROMCHAR, 0, 0, SMTO_ABORTIFHUNG, 2000, &position);
    // The low word is signed: 0xFFF6 means 10 pixels left of the client area, and without the cast
    // to short it would be read as 65526.
    POINT first{static_cast<short>(LOWORD(position)), 0};
    MapWindowPoints(child, context.Window, &first, 1);
    // The picture is indexed in the window's client coordinates, so both rectangles are moved
    // there from the field's own before the scan.
    MapWindowPoints(child, context.Window, reinterpret_cast<POINT*>(&inner), 2);
    MapWindowPoints(child, context.Window, reinterpret_cast<POINT*>(&formatting), 2);
    std::printf("field\t%ld\t%ld\t%ld\t", formatting.left, formatting.right, first.x);
    PrintInkOrNone(context.Picture->InkColumns(inner.left, inner.right, inner.top, inner.bottom));
    std::printf("\t%s\n", text.c_str());
  }
  return TRUE;
}

}  // namespace

// All children are measured against one picture taken beforehand. The context may live on the
// stack because EnumChildWindows returns only after the last callback. When the picture fails,
// nothing has been printed.
bool PrintInk(HWND window, int dpi, TTextOf textOf) {
  TClientPicture picture;
  if (!picture.Read(window)) {
    return false;
  }
  TInkContext context{window, dpi, textOf, &picture};
  EnumChildWindows(window, &PrintChildInk, reinterpret_cast<LPARAM>(&context));
  return true;
}

}  // namespace drahtolin::win32
