// The shared behaviour suite on the Win32 backend: each keystroke reaches the window that has
// the focus as its messages, the key-down before its character and the key-up; Tab, Enter and
// Space go through the backend's own message delivery, and with it the dialog manager. The
// boxes and the save dialog are answered through the seams of the backend itself.
#include <memory>

#include "generator/DecimalSeparator.h"
#include "tests/controls/FormBehaviour.h"
#include "win32/TextEncoding.h"
#include "win32/Win32Backend.h"
#include "win32/Win32PaintBoxPeer.h"
#include "win32/WindowsApi.h"
#include "win32/tests/ReadAccessible.h"

namespace drahtolin::behaviour {
namespace {

// The virtual key that types the character: the key of its digit or letter, else the one the
// keyboard layout names (only the keys of their own, Backspace, Enter and Space, matter).
WPARAM VirtualKeyOf(char32_t character) {
  switch (character) {
    case U'\b':
      return VK_BACK;
    case U'\r':
      return VK_RETURN;
    case U' ':
      return VK_SPACE;
    default:
      break;
  }
  if ((character >= U'0' && character <= U'9') || (character >= U'A' && character <= U'Z')) {
    return character;
  }
  if (character >= U'a' && character <= U'z') {
    return character - U'a' + U'A';
  }
  const SHORT scanned = character < 0x80 ? VkKeyScanA(static_cast<CHAR>(character)) : -1;
  return scanned == -1 ? 0 : static_cast<WPARAM>(scanned & 0xFF);
}

LPARAM KeyDownParameter(WPARAM key) {
  return static_cast<LPARAM>(1 | (MapVirtualKeyA(static_cast<UINT>(key), MAPVK_VK_TO_VSC) << 16));
}

LPARAM KeyUpParameter(WPARAM key) {
  return KeyDownParameter(key) | static_cast<LPARAM>(0xC0000000u);
}

HWND HandleOf(TControl& control) {
  return dynamic_cast<win32::TChildWindow&>(control.Peer()).Handle();
}

LRESULT CALLBACK CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR counter) {
  if (message == WM_PAINT) {
    ++*reinterpret_cast<int*>(counter);
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

class TWin32FormDriver final : public TSeamsFormDriver {
 public:
  TWin32FormDriver() {
    SetDecimalSeparator(',');
    BackspaceFlag = false;
    backend_.BoxAnswerer = [this](const win32::TWin32Backend::TBoxAnswer& box) {
      SeeBox(TSeenBox{box.Error, box.Caption, box.Text});
    };
    backend_.SaveDialogAnswerer = [this](const std::string& openedWith) {
      return AnswerSaveDialog(openedWith);
    };
    application_.Title = "Drahtolin";
    application_.OnSettingsChange = [] { AdoptRegionalSettings(); };
    application_.CreateForm(Form1);
    SetWindowSubclass(HandleOf(*Form1->Preview), &CountPaints, 1,
                      reinterpret_cast<DWORD_PTR>(&paints_));
    Form1->Show();
    backend_.DeliverPendingMessages();
  }
  ~TWin32FormDriver() override { RemoveWindowSubclass(HandleOf(*Form1->Preview), &CountPaints, 1); }

  TForm1& Form() override { return *Form1; }

  // Gives the field the focus with the caret after its text, then each keystroke as the
  // message loop hands it to the field: the key-down, the character TranslateMessage makes of
  // it in the code page's byte (made here: Wine's would follow the keyboard of whatever
  // display it has), the key-up.
  void Type(TEdit& edit, std::u32string_view characters) override {
    edit.SetFocus();
    HWND window = HandleOf(edit);
    // The caret after the text, as a click there puts it (SetWindowText leaves it in front),
    // and nothing selected.
    const int length = GetWindowTextLengthA(window);
    SendMessageA(window, EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
    TypeInto(window, characters);
  }
  void TypeIntoFocus(std::u32string_view characters) override { TypeInto(GetFocus(), characters); }

  static void TypeInto(HWND window, std::u32string_view characters) {
    if (window == nullptr) {
      return;
    }
    for (const char32_t character : characters) {
      const WPARAM key = VirtualKeyOf(character);
      SendMessageA(window, WM_KEYDOWN, key, KeyDownParameter(key));
      if (const std::optional<unsigned char> byte = win32::AnsiByteOfKeyChar(character)) {
        SendMessageA(window, WM_CHAR, *byte, KeyDownParameter(key));
      }
      SendMessageA(window, WM_KEYUP, key, KeyUpParameter(key));
    }
  }

  void PressKey(TKey key) override {
    HWND focused = GetFocus();
    if (focused == nullptr) {
      return;
    }
    PostMessageA(focused, WM_KEYDOWN, key, KeyDownParameter(key));
    PostMessageA(focused, WM_KEYUP, key, KeyUpParameter(key));
    backend_.DeliverPendingMessages();
  }

  void Settle() override { backend_.DeliverPendingMessages(); }
  int PreviewRepaints() override { return paints_; }
  // Through AccessibleObjectFromWindow, as a screen reader asks.
  TReadAloud ReadAloud(TControl& control) override {
    const win32::TRead read = win32::ReadAccessible(HandleOf(control));
    return TReadAloud{read.Name, read.Description};
  }

 private:
  win32::TWin32Backend backend_{GetModuleHandleA(nullptr), SW_SHOWNORMAL};
  TApplication application_{backend_};
  int paints_ = 0;
};

}  // namespace

std::unique_ptr<TFormDriver> MakeFormDriver() {
  return std::make_unique<TWin32FormDriver>();
}

}  // namespace drahtolin::behaviour
