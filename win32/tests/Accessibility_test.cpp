// What a screen reader reads of the Win32 window through MSAA (AccessibleObjectFromWindow):
// every field's name and description, the drawing's as the texts change, the error box's stop
// icon; and the window kept inside its monitor's work area.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "controls/Application.h"
#include "generator/DecimalSeparator.h"
#include "mainform/Unit1.h"
#include "win32/ChildWindow.h"
#include "win32/NamedStopIcon.h"
#include "win32/Win32Backend.h"
#include "win32/Win32FormPeer.h"
#include "win32/tests/ReadAccessible.h"

namespace drahtolin::win32 {
namespace {

HWND WindowOf(const TControl& control) {
  return dynamic_cast<const TChildWindow&>(control.Peer()).Handle();
}

class Win32AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(',');
    application_.Title = "Drahtolin";
    application_.CreateForm(Form1);
    form_ = Form1;
  }
  void TearDown() override { Form1 = nullptr; }

  TWin32Backend backend_{GetModuleHandleW(nullptr), SW_HIDE};
  TApplication application_{backend_};
  TForm1* form_ = nullptr;
};

TEST_F(Win32AccessibilityTest, EveryFieldIsReadWithItsNameAndUnit) {
  std::set<std::string> names;
  std::vector<TEdit*> edits{form_->Edit2, form_->Edit3, form_->Edit1, form_->Edit25};
  for (TEdit* gap : form_->GapFields()) {
    edits.push_back(gap);
  }
  for (const TEdit* edit : edits) {
    const TRead read = ReadAccessible(WindowOf(*edit));
    ASSERT_TRUE(read.Found) << edit->Name();
    EXPECT_FALSE(read.Name.empty()) << edit->Name();
    EXPECT_EQ(read.Name, edit->AccessibleName());
    EXPECT_EQ(read.Description, edit->AccessibleDescription()) << edit->Name();
    names.insert(read.Name);
  }
  EXPECT_EQ(names.size(), 25u);
  EXPECT_EQ(ReadAccessible(WindowOf(*form_->Edit5)).Name, "Abstand 1 von Mast bis Gleis 1");
  EXPECT_EQ(ReadAccessible(WindowOf(*form_->Edit26)).Name, "Abstand 21 von Gleis 20 bis Mast");
  EXPECT_EQ(ReadAccessible(WindowOf(*form_->Edit3)).Name, "Fahrdrahthöhe");
  EXPECT_EQ(ReadAccessible(WindowOf(*form_->Edit3)).Description,
            "Meter, Dezimaltrennzeichen Komma");
  // The buttons' names hold their captions' words, without the punctuation speech spells out.
  EXPECT_EQ(ReadAccessible(WindowOf(*form_->Button1)).Name, "Erstelle");
}

// The runs of spaces that place a caption's words under their fields are not read out.
TEST_F(Win32AccessibilityTest, CaptionsAreReadWithTheirWordsOneSpaceApart) {
  EXPECT_EQ(ReadAccessible(WindowOf(*form_->Label1)).Name,
            "Mast - 1 - 2 - 3 - 4 - 5 - 6 - 7 - 8 - 9 - 10 - 11 - 12 - 13 - 14 - 15 - 16 - 17 - "
            "18 - 19 - 20 - Mast");
  EXPECT_EQ(ReadAccessible(WindowOf(*form_->Label14)).Name,
            "Durchhang oberes Seil Fahrdrahthöhe Abstand der parallelen Tragseile");
}

TEST_F(Win32AccessibilityTest, DrawingIsReadAsTheTextsChange) {
  HWND preview = WindowOf(*form_->Preview);
  EXPECT_EQ(ReadAccessible(preview).Name, "Vorschau");
  // A picture, which object navigation stops at, not a client area it passes over.
  EXPECT_EQ(ReadAccessible(preview).Role, ROLE_SYSTEM_GRAPHIC);
  EXPECT_EQ(ReadAccessible(preview).Description, "Bitte Gleisabstände eingeben!");
  form_->Edit5->SetText("4,5");
  EXPECT_EQ(ReadAccessible(preview).Description,
            "kein Gleis, Spannweite 4,50 m, Abstand 4,50 m, Fahrdrahthöhe 5,35 m, "
            "Höhe oberes Richtseil 7,75 m, Durchhang 4,20 m");
}

// The box shown on this thread, read from inside its own message loop and then closed: what
// its icon is called, if it has one.
struct TBoxRead {
  bool Shown = false;
  TRead Box;
  TRead Icon;
};
TBoxRead boxRead;
int boxTicks = 0;

BOOL CALLBACK TakeIfBox(HWND window, LPARAM found) {
  char name[16];
  if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) > 0 &&
      lstrcmpA(name, "#32770") == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK ReadAndCloseBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &TakeIfBox, reinterpret_cast<LPARAM>(&box));
  // Five seconds at most.
  if (box == nullptr && ++boxTicks < 100) {
    return;
  }
  KillTimer(nullptr, timer);
  if (box == nullptr) {
    return;
  }
  boxRead.Shown = true;
  boxRead.Box = ReadAccessible(box);
  if (HWND icon = FindBoxIcon(box)) {
    boxRead.Icon = ReadAccessible(icon);
  }
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

template <typename TShow>
TBoxRead ReadBox(TShow show) {
  boxRead = TBoxRead{};
  boxTicks = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &ReadAndCloseBox);
  show();
  KillTimer(nullptr, timer);
  return boxRead;
}

// The error box is described as one and its stop icon named, so that an error does not sound
// like a notice; the message box shows no icon and names none.
TEST_F(Win32AccessibilityTest, ErrorBoxNamesItsStopIcon) {
  const TBoxRead error = ReadBox([this] { backend_.ShowErrorBox("Drahtolin", "Fehler 5."); });
  ASSERT_TRUE(error.Shown);
  ASSERT_TRUE(error.Icon.Found);
  EXPECT_EQ(error.Icon.Name, "Fehler");
  EXPECT_EQ(error.Box.Description, "Fehler");
  const TBoxRead notice = ReadBox([this] { backend_.ShowMessageBox("Drahtolin", "Hinweis"); });
  ASSERT_TRUE(notice.Shown);
  EXPECT_NE(notice.Icon.Name, "Fehler");
  EXPECT_NE(notice.Box.Description, "Fehler");
}

// Without UI Automation's notification (Wine, Windows before 10), a written file is news in
// the description of the button pressed, which has the focus; its own comes back once the
// focus leaves it, and the drawing keeps its own throughout.
TEST_F(Win32AccessibilityTest, NewsGoesToTheFocusedControl) {
  char folder[MAX_PATH];
  ASSERT_GT(GetTempPathA(sizeof folder, folder), 0u);
  const std::string target = std::string(folder) + "drahtolin-news.qvlobj";
  DeleteFileA(target.c_str());
  form_->Show();
  form_->Edit5->SetText("4,5");
  form_->Edit25->SetText(target);
  HWND button = WindowOf(*form_->Button1);
  HWND preview = WindowOf(*form_->Preview);
  const std::string drawing = ReadAccessible(preview).Description;
  form_->Button1->SetFocus();
  ASSERT_EQ(GetFocus(), button);
  form_->Button1->Click();
  const std::string news = ReadAccessible(button).Description;
  EXPECT_EQ(news.rfind("Datei drahtolin-news.qvlobj im Ordner ", 0), 0u) << news;
  EXPECT_NE(news.find(" geschrieben"), std::string::npos) << news;
  EXPECT_EQ(ReadAccessible(preview).Description, drawing);
  form_->Edit5->SetFocus();
  EXPECT_EQ(ReadAccessible(button).Description, "Schreibt die Objektdatei");
  EXPECT_TRUE(DeleteFileA(target.c_str()));
}

// A path chosen in the save dialog is longer than the field is wide: the field shows its end,
// the name chosen, not the start of its folder.
TEST_F(Win32AccessibilityTest, ChosenPathShowsItsEnd) {
  backend_.SaveDialogAnswerer = [](const std::string&) {
    return std::optional<std::string>(
        "C:\\users\\Benutzer\\Documents\\Quorvel\\Strecken\\Nordbahn\\Quertrag.qvlobj");
  };
  form_->Show();
  form_->Button2Click(form_->Button2);
  HWND field = WindowOf(*form_->Edit25);
  const LRESULT firstVisible = SendMessageA(field, EM_GETFIRSTVISIBLELINE, 0, 0);
  EXPECT_GT(firstVisible, 0);
  // The last character is in view: its place lies inside the field.
  const int length = GetWindowTextLengthA(field);
  const LRESULT place = SendMessageA(field, EM_POSFROMCHAR, static_cast<WPARAM>(length - 1), 0);
  RECT client;
  ASSERT_TRUE(GetClientRect(field, &client));
  EXPECT_GE(static_cast<short>(LOWORD(place)), 0);
  EXPECT_LT(static_cast<short>(LOWORD(place)), client.right);
}

// A window smaller than its controls need scrolls: the field the focus goes to comes into
// view; at its designed size again it shows no scroll bars and every control at its place.
TEST_F(Win32AccessibilityTest, SmallWindowScrollsToTheFocusedField) {
  form_->Show();
  HWND window = static_cast<TWin32FormPeer&>(form_->Peer()).Handle();
  HWND lastGap = WindowOf(*form_->Edit26);
  RECT designed;
  ASSERT_TRUE(GetWindowRect(window, &designed));
  RECT placed;
  ASSERT_TRUE(GetWindowRect(lastGap, &placed));
  ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE));
  SCROLLINFO across{};
  across.cbSize = sizeof across;
  across.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(window, SB_HORZ, &across));
  EXPECT_GT(across.nMax + 1, static_cast<int>(across.nPage));
  form_->Edit26->SetFocus();
  ASSERT_EQ(GetFocus(), lastGap);
  RECT client;
  ASSERT_TRUE(GetClientRect(window, &client));
  RECT at;
  ASSERT_TRUE(GetWindowRect(lastGap, &at));
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&at), 2);
  EXPECT_GE(at.left, 0);
  EXPECT_LE(at.right, client.right);
  EXPECT_GE(at.top, 0);
  EXPECT_LE(at.bottom, client.bottom);

  ASSERT_TRUE(SetWindowPos(window, nullptr, designed.left, designed.top,
                           designed.right - designed.left, designed.bottom - designed.top,
                           SWP_NOZORDER | SWP_NOACTIVATE));
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0);
  RECT back;
  ASSERT_TRUE(GetWindowRect(lastGap, &back));
  EXPECT_EQ(back.left - designed.left, placed.left - designed.left);
  EXPECT_EQ(back.top - designed.top, placed.top - designed.top);
}

// A place past the work area's bottom right corner: shown, the window lies inside, its size
// kept; a place inside is left as it is.
TEST_F(Win32AccessibilityTest, WindowIsKeptInsideTheWorkArea) {
  HWND window = static_cast<TWin32FormPeer&>(form_->Peer()).Handle();
  RECT outer;
  ASSERT_TRUE(GetWindowRect(window, &outer));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT work = monitor.rcWork;
  ASSERT_GE(work.right - work.left, 942);
  ASSERT_GE(work.bottom - work.top, 495);
  form_->SetBounds(work.right - 100, work.bottom - 50, 942, 495);
  form_->Show();
  ASSERT_TRUE(GetWindowRect(window, &outer));
  EXPECT_EQ(outer.right, work.right);
  EXPECT_EQ(outer.bottom, work.bottom);
  EXPECT_EQ(outer.right - outer.left, 942);
  EXPECT_EQ(outer.bottom - outer.top, 495);

  form_->SetBounds(work.left + 40, work.top + 153, 942, 495);
  form_->Show();
  ASSERT_TRUE(GetWindowRect(window, &outer));
  EXPECT_EQ(outer.left, work.left + 40);
  EXPECT_EQ(outer.top, work.top + 153);
}

}  // namespace
}  // namespace drahtolin::win32
