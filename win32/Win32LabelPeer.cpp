#include "win32/Win32LabelPeer.h"

#include <algorithm>
#include <vector>

#include "win32/Accessibility.h"
#include "win32/Dpi.h"
#include "win32/TextEncoding.h"
#include "win32/Win32Backend.h"
#include "win32/Win32FormPeer.h"

namespace drahtolin::win32 {
namespace {

// Shared by measuring in Apply and drawing in Draw: if the two differed, the window would no
// longer fit its text.
constexpr UINT PlainTextFormat = DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS;

// A device context of the window with a font selected, given back when it goes.
class TFontDc {
 public:
  TFontDc(HWND window, HFONT font) : window_(window), dc_(GetDC(window)) {
    if (dc_ != nullptr) {
      previous_ = SelectObject(dc_, font);
    }
  }
  TFontDc(const TFontDc&) = delete;
  TFontDc& operator=(const TFontDc&) = delete;
  ~TFontDc() {
    if (dc_ != nullptr) {
      // The font is taken out of the context before the release, so that the context does not go
      // back with it still selected.
      SelectObject(dc_, previous_);
      ReleaseDC(window_, dc_);
    }
  }
  HDC Dc() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

// The caption's words one space apart: read aloud or in braille, the runs of spaces that place
// the words under their fields are noise.
std::string SpokenCaption(const std::string& caption) {
  std::string spoken;
  for (const char c : caption) {
    if (c != ' ') {
      spoken += c;
    } else if (!spoken.empty() && spoken.back() != ' ') {
      spoken += ' ';
    }
  }
  if (!spoken.empty() && spoken.back() == ' ') {
    spoken.pop_back();
  }
  return spoken;
}

// Asks the window for the font Apply last sent it, so measuring and drawing use the same one.
HFONT CurrentFont(HWND window) {
  return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
}

}  // namespace

TWin32LabelPeer::TWin32LabelPeer(TWin32FormPeer& form, TPoint position, const std::string& caption)
    : TChildWindow(form, "STATIC", caption, SS_OWNERDRAW, 0, TBounds{position.X, position.Y, 0, 0}),
      caption_(caption),
      position_(position) {
  if (const std::string spoken = SpokenCaption(caption); spoken != caption) {
    AnnotateWindow(Handle(), spoken, "");
  }
  Apply();
}

void TWin32LabelPeer::SetFont(const TFont& font) {
  ownFont_ = font;
  Apply();
}

void TWin32LabelPeer::FormFontChanged(HFONT) {
  // A label with a font of its own ignores the form's. The handle passed in is not needed, because
  // Apply takes the font from the form, which stores the new one before it tells its children.
  if (!ownFont_) {
    Apply();
  }
}

void TWin32LabelPeer::DpiChanged(HFONT) {
  // Unlike a change of the form's font, this concerns labels with their own font too: place, size
  // and font all depend on the density.
  Apply();
}

void TWin32LabelPeer::Apply() {
  if (Handle() == nullptr) {
    return;
  }
  const TFont font = ownFont_.value_or(Form().Font());
  const int dpi = Form().Dpi();
  HFONT shown = Form().FontAtDpi(font);
  SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(shown), FALSE);
  layout_ = LayOutCaption(caption_, font);

  TSize device;
  const TFontDc measuring(Handle(), CurrentFont(Handle()));
  if (layout_) {
    // Zeroed, so that without a device context the designed measures alone decide.
    TEXTMETRICW metrics{};
    if (measuring.Dc() != nullptr) {
      GetTextMetricsW(measuring.Dc(), &metrics);
    }
    // The designed cell, grown where the shown font's ascent or descent is larger, so that
    // nothing of it is cut off.
    baseline_ = std::max<int>(ScaledPixels(layout_->Ascent, dpi), metrics.tmAscent);
    // With a designed height of 16 and ascent of 13 at 96 dpi, and a shown font of ascent 14 and
    // descent 4, the baseline lies at 14 and the height becomes 18.
    device.Height =
        std::max<int>(ScaledPixels(layout_->Height, dpi), baseline_ + metrics.tmDescent);
    device.Width = ScaledPixels(layout_->Width, dpi);
    if (!layout_->Words.empty() && measuring.Dc() != nullptr) {
      // The last character may reach beyond its designed advance in the shown font.
      const TCaptionWord& last = layout_->Words.back();
      const std::wstring wide = WideFromUtf8(last.Text);
      SIZE extent{};
      if (!wide.empty() && GetTextExtentPoint32W(measuring.Dc(), &wide.back(), 1, &extent)) {
        const int lastLeft = ScaledPixels(last.Left + last.CharacterLefts.back(), dpi);
        device.Width = std::max<int>(device.Width, lastLeft + extent.cx);
      }
    }
    size_ = TSize{layout_->Width, layout_->Height};
  } else {
    RECT extent{0, 0, 0, 0};
    const std::wstring wide = WideFromUtf8(caption_);
    if (measuring.Dc() != nullptr) {
      DrawTextW(measuring.Dc(), wide.c_str(), static_cast<int>(wide.size()), &extent,
                PlainTextFormat | DT_CALCRECT);
    }
    device = TSize{extent.right - extent.left, extent.bottom - extent.top};
    // Size() speaks in design pixels, so the measured extent is scaled back: 90 device pixels at
    // 144 dpi are reported as 60.
    size_ = TSize{MulDiv(device.Width, DesignDpi, dpi), MulDiv(device.Height, DesignDpi, dpi)};
  }
  SetWindowPos(Handle(), nullptr, ScaledPixels(position_.X, dpi), ScaledPixels(position_.Y, dpi),
               device.Width, device.Height, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TWin32LabelPeer::Draw(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT area = item.rcItem;
  // The whole area is filled first, since the text is drawn with a transparent background and
  // would otherwise lie over the old one.
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  const int saved = SaveDC(dc);
  SelectObject(dc, CurrentFont(Handle()));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  if (layout_) {
    DrawWords(dc, area);
  } else {
    RECT text = area;
    const std::wstring wide = WideFromUtf8(caption_);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &text, PlainTextFormat);
  }
  RestoreDC(dc, saved);
}

void TWin32LabelPeer::DrawWords(HDC dc, const RECT& area) const {
  const int dpi = Form().Dpi();
  // With baseline alignment, the y given to ExtTextOutW is the baseline itself, hence area.top +
  // baseline_ below.
  SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
  std::vector<INT> advances;
  for (const TCaptionWord& word : layout_->Words) {
    // The layout holds Latin-1 only: one UTF-16 unit per character.
    const std::wstring wide = WideFromUtf8(word.Text);
    // The loop below indexes CharacterLefts by character, so a word whose counts disagree is left
    // out.
    if (wide.size() != word.CharacterLefts.size()) {
      continue;
    }
    // Each character's designed left edge, scaled and rounded on its own, so that no
    // rounding adds up along the caption.
    advances.clear();
    for (std::size_t i = 0; i < wide.size(); ++i) {
      // The last character ends at the word's width. With lefts 0, 7, 13 and width 19 in a word at
      // 0, 120 dpi and rounding to nearest give edges 0, 9, 16, 24 and so advances 9, 7, 8.
      const int right = i + 1 < wide.size() ? word.CharacterLefts[i + 1] : word.Width;
      advances.push_back(ScaledPixels(word.Left + right, dpi) -
                         ScaledPixels(word.Left + word.CharacterLefts[i], dpi));
    }
    ExtTextOutW(dc, area.left + ScaledPixels(word.Left, dpi), area.top + baseline_, 0, nullptr,
                wide.c_str(), static_cast<UINT>(wide.size()), advances.data());
  }
}

}  // namespace drahtolin::win32
