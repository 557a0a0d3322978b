/*
 * Gives windows their own accessible name, description and role by subclassing them and wrapping
 * the system's accessible object. Each Serve function goes through TextsOf, which on a window's
 * first call installs the subclass and makes its entry in a map. When WM_GETOBJECT asks for the
 * client object, AnswerGetObject creates the system's object, wraps it together with that entry
 * and hands the wrapper out. Entry and wrappers share the same texts, so a later change also shows
 * through objects a client already holds. News lasts until WM_KILLFOCUS, the entry until
 * WM_NCDESTROY.
 */
#include "win32/NamedAccessible.h"

#include <oleacc.h>

#include <map>
#include <memory>

#include "win32/TextEncoding.h"

namespace drahtolin::win32 {
namespace {

// What one window answers with, already in UTF-16 as the accessible interface wants it. An empty
// Name or Description leaves that answer to the system's object, just as a Role of 0 does.
struct TTexts {
  std::wstring Name;
  std::wstring Description;
  // The system's role where 0.
  LONG Role = 0;
  // While the window carries news as its description: its own, and what brings it back.
  bool CarriesNews = false;
  // Meaningful only while CarriesNews is set; Description holds the news then.
  std::wstring OwnDescription;
  void (*TakeBack)(HWND, const std::string&) = nullptr;
};

// True for the window itself, false for a numbered element inside it, whose texts and role remain
// the system's.
bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Hands out a fresh copy that the caller owns and frees, so later changes to the stored text
// cannot disturb it.
HRESULT Answer(const std::wstring& text, BSTR* out) {
  if (out == nullptr) {
    return E_POINTER;
  }
  *out = SysAllocString(text.c_str());
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The system's accessible object of the window with the name and description replaced; every
// other call goes to it unchanged.
class TNamedAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to inner without an AddRef; the last Release gives it back.
  // The texts are shared, not copied, and read anew at each call.
  TNamedAccessible(IAccessible* inner, std::shared_ptr<const TTexts> texts)
      : inner_(inner), texts_(std::move(texts)) {}
  TNamedAccessible(const TNamedAccessible&) = delete;
  TNamedAccessible& operator=(const TNamedAccessible&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) {
      return E_POINTER;
    }
    // The wrapper must answer for these three itself: passed on, they would give the client the
    // system's object, and the replaced texts would be bypassed.
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
        IsEqualIID(id, __uuidof(IAccessible))) {
      *object = static_cast<IAccessible*>(this);
      // The pointer handed out carries a reference of its own, which the client releases.
      AddRef();
      return S_OK;
    }
    // IOleWindow, IEnumVARIANT and the like: the system object's.
    return inner_->QueryInterface(id, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member is gone after delete this.
    const long left = --references_;
    if (left == 0) {
      inner_->Release();
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return inner_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return inner_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return inner_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* wrong) override {
    return inner_->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (IsSelf(child) && !texts_->Name.empty()) {
      return Answer(texts_->Name, name);
    }
    return inner_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (IsSelf(child) && !texts_->Description.empty()) {
      return Answer(texts_->Description, description);
    }
    return inner_->get_accDescription(child, description);
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return inner_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return inner_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return inner_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return inner_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    // A null role pointer is passed on as well, so the system's object decides how to answer it.
    if (IsSelf(child) && texts_->Role != 0 && role != nullptr) {
      role->vt = VT_I4;
      role->lVal = texts_->Role;
      return S_OK;
    }
    return inner_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return inner_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return inner_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return inner_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return inner_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return inner_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return inner_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return inner_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return inner_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return inner_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return inner_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return inner_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return inner_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return inner_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return inner_->put_accValue(child, value);
  }

 private:
  // Private, so that the object can end only through Release, never on the stack or by an outside
  // delete.
  ~TNamedAccessible() = default;

  IAccessible* inner_;
  std::shared_ptr<const TTexts> texts_;
  // The creator's own reference, dropped in AnswerGetObject once the answer has been made.
  long references_ = 1;
};

// Together with the procedure's address this identifies the subclass, so setting and removing it
// must use the same value.
constexpr UINT_PTR SubclassId = 0x44414E;  // "DAN"

// The texts of every window served, on the windows' one thread. Shared with every object
// handed out for a window: a screen reader may keep one past the window's end.
std::map<HWND, std::shared_ptr<TTexts>>& Served() {
  static std::map<HWND, std::shared_ptr<TTexts>> served;
  return served;
}

LRESULT CALLBACK AnswerGetObject(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR) {
  // OBJID_CLIENT is negative, and a 64-bit lParam may carry it with or without its sign extended;
  // comparing the low 32 bits matches both. Requests for other objects, such as the title bar, go
  // on to the window's own procedure.
  if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT)) {
    const auto found = Served().find(window);
    IAccessible* inner = nullptr;
    if (found != Served().end() &&
        SUCCEEDED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&inner)))) {
      // Without memory this gives null instead of an exception; the system's object is then
      // released here, as no wrapper owns it, and the message takes its default course.
      auto* named = new (std::nothrow) TNamedAccessible(inner, found->second);
      if (named == nullptr) {
        inner->Release();
      } else {
        // The answer keeps a reference of its own for the client, so the creator's can be dropped
        // right after it, but not before.
        const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, named);
        named->Release();
        return answer;
      }
    }
  }
  if (message == WM_KILLFOCUS) {
    if (const auto found = Served().find(window);
        found != Served().end() && found->second->CarriesNews) {
      TTexts& texts = *found->second;
      // The stored state is put back before TakeBack runs, so a call from there into the Serve
      // functions already finds the window's own description.
      texts.CarriesNews = false;
      texts.Description = texts.OwnDescription;
      if (texts.TakeBack != nullptr) {
        texts.TakeBack(window, Utf8FromWide(texts.Description));
      }
    }
  }
  // The last message a window gets. Erasing the entry here keeps a later window that is given the
  // same handle from inheriting these texts; wrappers still held by clients keep theirs alive
  // through the shared pointer.
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, &AnswerGetObject, SubclassId);
    Served().erase(window);
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// The window's texts, served from now on.
TTexts* TextsOf(HWND window) {
  auto& served = Served();
  if (const auto found = served.find(window); found != served.end()) {
    return found->second.get();
  }
  // The subclass comes before the entry: if it cannot be set, no entry is left behind that no
  // WM_NCDESTROY would erase. The callers then do nothing, and the next call tries again.
  if (!SetWindowSubclass(window, &AnswerGetObject, SubclassId, 0)) {
    return nullptr;
  }
  return (served[window] = std::make_shared<TTexts>()).get();
}

}  // namespace

// Replaces both texts and ends any news at once, without calling its TakeBack; the role stays.
void ServeAccessibleTexts(HWND window, const std::string& name, const std::string& description) {
  if (TTexts* texts = TextsOf(window)) {
    texts->Name = WideFromUtf8(name);
    texts->Description = WideFromUtf8(description);
    texts->CarriesNews = false;
  }
}

void ServeAccessibleRole(HWND window, LONG role) {
  if (TTexts* texts = TextsOf(window)) {
    texts->Role = role;
  }
}

void ServeNewsUntilTheFocusLeaves(HWND window, const std::string& news,
                                  void (*takeBack)(HWND, const std::string&)) {
  if (TTexts* texts = TextsOf(window)) {
    // Only the first news saves the description. With "A" as the window's own, news "B" and then
    // "C" leave "A" saved, and "A" returns when the focus leaves; saving again would bring back
    // "B".
    if (!texts->CarriesNews) {
      texts->OwnDescription = texts->Description;
      texts->CarriesNews = true;
    }
    // The latest caller's function is the one called, once, when the focus leaves.
    texts->TakeBack = takeBack;
    texts->Description = WideFromUtf8(news);
  }
}

void ServeAccessibleDescription(HWND window, const std::string& description) {
  if (TTexts* texts = TextsOf(window)) {
    texts->Description = WideFromUtf8(description);
  }
}

}  // namespace drahtolin::win32
