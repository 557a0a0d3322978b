/*
 * Connects the control layer to Win32: it creates the peers, shows the boxes and the save dialog,
 * and runs the message loop. Peers of controls are built on the peer of their owning form, so the
 * form's peer has to exist first. The list of form peers is shared state: the loop uses it to find
 * the form whose keyboard handling a message needs, and the boxes use it to find an owner. Both
 * the event loop and the draining of pending messages hand each message to Deliver. An answerer,
 * when set, is called in place of the matching box or dialog.
 */
#include "win32/Win32Backend.h"

#include <algorithm>

#include "controls/Controls.h"
#include "win32/Accessibility.h"
#include "win32/ChildWindow.h"
#include "win32/NamedStopIcon.h"
#include "win32/TextEncoding.h"
#include "win32/Win32ButtonPeer.h"
#include "win32/Win32EditPeer.h"
#include "win32/Win32FormPeer.h"
#include "win32/Win32LabelPeer.h"
#include "win32/Win32PaintBoxPeer.h"
#include "win32/Win32SaveDialog.h"

namespace drahtolin::win32 {
namespace {

// Null when the control's peer is not a child window.
HWND WindowOf(const TControl& control) {
  const auto* child = dynamic_cast<const TChildWindow*>(&control.Peer());
  return child != nullptr ? child->Handle() : nullptr;
}

TWin32FormPeer& FormPeerOf(TControl& control) {
  // Every form of this backend has a peer of this backend.
  return static_cast<TWin32FormPeer&>(control.Owner().Peer());
}

}  // namespace

// The window classes must be registered before the first peer creates a window of them, so it is
// done here.
TWin32Backend::TWin32Backend(HINSTANCE instance, int showCommand)
    : instance_(instance), showCommand_(showCommand) {
  // The version 6 controls that the manifest asks for.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  TWin32FormPeer::RegisterWindowClass(instance_);
  TWin32PaintBoxPeer::RegisterWindowClass(instance_);
}

// Windows refuses to unregister a class that still has windows, so the forms and paint boxes must
// be gone by now.
TWin32Backend::~TWin32Backend() {
  TWin32PaintBoxPeer::UnregisterWindowClass(instance_);
  TWin32FormPeer::UnregisterWindowClass(instance_);
}

// The peer is given a reference to this backend, which therefore has to outlive it.
std::unique_ptr<TFormPeer> TWin32Backend::CreateFormPeer(TForm& form) {
  return std::make_unique<TWin32FormPeer>(*this, form);
}

std::unique_ptr<TEditPeer> TWin32Backend::CreateEditPeer(TEdit& edit, const TBounds& bounds,
                                                         const std::string& text) {
  return std::make_unique<TWin32EditPeer>(FormPeerOf(edit), edit, bounds, text);
}

std::unique_ptr<TButtonPeer> TWin32Backend::CreateButtonPeer(TButton& button, const TBounds& bounds,
                                                             const std::string& caption) {
  return std::make_unique<TWin32ButtonPeer>(FormPeerOf(button), button, bounds, caption);
}

std::unique_ptr<TLabelPeer> TWin32Backend::CreateLabelPeer(TLabel& label, TPoint position,
                                                           const std::string& caption) {
  return std::make_unique<TWin32LabelPeer>(FormPeerOf(label), position, caption);
}

std::unique_ptr<TPaintBoxPeer> TWin32Backend::CreatePaintBoxPeer(TPaintBox& box,
                                                                 const TBounds& bounds) {
  return std::make_unique<TWin32PaintBoxPeer>(FormPeerOf(box), box, bounds);
}

// fileName goes in as the suggestion and comes out as the choice; when the answerer cancels, it
// keeps its value.
bool TWin32Backend::ExecuteSaveDialog(TForm& owner, const TSaveDialogSettings& settings,
                                      std::string& fileName) {
  if (SaveDialogAnswerer) {
    const std::optional<std::string> answer = SaveDialogAnswerer(fileName);
    if (answer) {
      fileName = *answer;
    }
    return answer.has_value();
  }
  return ExecuteWin32SaveDialog(static_cast<TWin32FormPeer&>(owner.Peer()).Handle(), settings,
                                fileName);
}

void TWin32Backend::ShowMessageBox(const std::string& caption, const std::string& text) {
  if (BoxAnswerer) {
    BoxAnswerer(TBoxAnswer{false, caption, text});
    return;
  }
  // The converted strings are temporaries that last until the end of the statement, thus until the
  // box is closed.
  MessageBoxA(BoxOwner(), AnsiFromUtf8(text).c_str(), AnsiFromUtf8(caption).c_str(), MB_OK);
}

// An exception leaving this function would end the program, so the conversions, which allocate,
// stay inside the try block.
void TWin32Backend::ShowErrorBox(const std::string& caption, const std::string& text) noexcept {
  constexpr UINT Style = MB_OK | MB_ICONERROR;
  try {
    if (BoxAnswerer) {
      BoxAnswerer(TBoxAnswer{true, caption, text});
      return;
    }
    // Has to stand before the call and live through it: the hook names the icon when the box is
    // activated, and the destructor removes it.
    const TNamedStopIcon namedIcon;
    MessageBoxA(BoxOwner(), AnsiFromUtf8(text).c_str(), AnsiFromUtf8(caption).c_str(), Style);
  } catch (...) {
    // No memory to convert the texts: the bytes as they are still say more than nothing.
    const TNamedStopIcon namedIcon;
    MessageBoxA(BoxOwner(), text.c_str(), caption.c_str(), Style);
  }
}

void TWin32Backend::SetAccessibleText(TControl& control, const std::string& name,
                                      const std::string& description) {
  AnnotateWindow(WindowOf(control), name, description);
}

void TWin32Backend::Announce(TControl& control, const std::string& text) {
  AnnounceFromWindow(WindowOf(control), text);
}

int TWin32Backend::RunEventLoop(TForm&) {
  MSG message{};
  for (;;) {
    // Three outcomes despite the BOOL: 0 for WM_QUIT, whose wParam is the exit code, -1 for an
    // error, and anything else for a message. Testing just for nonzero would deliver an unfilled
    // message after an error.
    const BOOL received = GetMessageA(&message, nullptr, 0, 0);
    if (received == 0) {
      return static_cast<int>(message.wParam);
    }
    if (received == -1) {
      return 1;
    }
    Deliver(message);
  }
}

void TWin32Backend::DeliverPendingMessages() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Left for the event loop, which ends on it.
      PostQuitMessage(static_cast<int>(message.wParam));
      // Going on would take the reposted WM_QUIT out again and loop without end.
      return;
    }
    Deliver(message);
  }
}

void TWin32Backend::Deliver(MSG& message) {
  HWND form = FormWindowOf(message.hwnd);
  // IsDialogMessageA has already translated and dispatched what it accepts; going on would deliver
  // the message twice.
  if (form != nullptr && IsDialogMessageA(form, &message)) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

// Started with SW_SHOWMAXIMIZED, the first call returns that and each later one SW_SHOWNORMAL.
int TWin32Backend::TakeShowCommand() {
  const int command = showCommand_;
  showCommand_ = SW_SHOWNORMAL;
  return command;
}

// The list does not own the peers. One must be removed before it is destroyed, since FormWindowOf
// and BoxOwner call into the stored pointers.
void TWin32Backend::AddForm(TWin32FormPeer& form) {
  forms_.push_back(&form);
}

void TWin32Backend::RemoveForm(TWin32FormPeer& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
}

// GetActiveWindow knows only the calling thread's windows. With none active and no form left the
// result is null, and the box has no owner.
HWND TWin32Backend::BoxOwner() const {
  if (HWND active = GetActiveWindow()) {
    return active;
  }
  return forms_.empty() ? nullptr : forms_.front()->Handle();
}

// Messages posted to the thread have no window and get null. Others mostly name a child, such as
// an edit field, so its top-level window is looked up among the forms. GA_ROOT follows parents but
// not owners, so a box owned by a form is not taken for that form.
HWND TWin32Backend::FormWindowOf(HWND window) const {
  if (window == nullptr) {
    return nullptr;
  }
  HWND root = GetAncestor(window, GA_ROOT);
  for (const TWin32FormPeer* form : forms_) {
    if (form->Handle() == root) {
      return root;
    }
  }
  return nullptr;
}

}  // namespace drahtolin::win32
