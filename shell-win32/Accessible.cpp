#include "Accessible.h"

#include "ScreenReader.h"
#include "Text.h"

#include <oleacc.h>

#include <optional>
#include <string>
#include <string_view>

namespace zh958r::win32 {

namespace {

// The accessibility library and the OLE automation one behind it, loaded when a screen reader
// first asks for an object: loading them (and OLE with them) at start-up made the first window
// come later under wine, and most sessions never have a screen reader ask. From the system
// folder only, as a DLL beside the program is not the system's.
struct Libraries {
  decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
  decltype(&LresultFromObject) lresultFromObject = nullptr;
  decltype(&SysAllocStringLen) sysAllocStringLen = nullptr;
};

HMODULE systemLibrary(std::wstring_view name) {
  std::wstring path(MAX_PATH, L'\0');
  const UINT length = GetSystemDirectoryW(path.data(), MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return nullptr;
  }
  path.resize(length);
  path += L'\\';
  path += name;
  return LoadLibraryW(path.c_str());
}

template <typename F> F function(HMODULE library, const char* name) {
  return library != nullptr
             ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)))
             : nullptr;
}

// Null when a library or one of its functions is missing: the windows then answer as the
// system's own controls do.
const Libraries* libraries() {
  static const std::optional<Libraries> loaded = []() -> std::optional<Libraries> {
    HMODULE oleacc = systemLibrary(L"oleacc.dll");
    HMODULE oleaut32 = systemLibrary(L"oleaut32.dll");
    Libraries l;
    l.createStdAccessibleObject =
        function<decltype(l.createStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject");
    l.lresultFromObject = function<decltype(l.lresultFromObject)>(oleacc, "LresultFromObject");
    l.sysAllocStringLen = function<decltype(l.sysAllocStringLen)>(oleaut32, "SysAllocStringLen");
    if (l.createStdAccessibleObject == nullptr || l.lresultFromObject == nullptr ||
        l.sysAllocStringLen == nullptr) {
      return std::nullopt;
    }
    return l;
  }();
  return loaded ? &*loaded : nullptr;
}

// Value panels and display lines are heard with what they show: "Регистр 0: 0".
bool showsValue(const form::Control& c) {
  return c.pressEffect || (c.kind == form::Kind::Label && c.parent == "Panel2");
}

std::wstring windowText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Only objects made after the libraries were loaded ask for one.
BSTR bstr(const std::wstring& text) {
  return libraries()->sysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

bool self(VARIANT child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's object for the window, with what the form table says of the control.
class ControlAccessible final : public IAccessible {
public:
  ControlAccessible(IAccessible* inner, HWND hwnd, const form::Control& control, HWND valueOf)
      : inner_(inner), hwnd_(hwnd), control_(control), valueOf_(valueOf) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) {
      inner_->Release();
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  // IDispatch: the system object's.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    return inner_->GetTypeInfoCount(n);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override {
    return inner_->GetTypeInfo(i, l, t);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID r, LPOLESTR* n, UINT c, LCID l,
                                          DISPID* d) override {
    return inner_->GetIDsOfNames(r, n, c, l, d);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID d, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* v,
                                   EXCEPINFO* e, UINT* a) override {
    return inner_->Invoke(d, r, l, f, p, v, e, a);
  }

  // What the form table says.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!self(child)) {
      return inner_->get_accName(child, name);
    }
    std::wstring text = widen(control_.accessibleName);
    if (showsValue(control_)) {
      std::wstring shown = windowText(hwnd_);
      while (!shown.empty() && shown.back() == L' ') {
        shown.pop_back();
      }
      text += L": " + shown;
    }
    *name = bstr(text);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!self(child)) {
      return inner_->get_accDescription(child, description);
    }
    const std::string text = form::accessibleDescription(control_.name);
    *description = text.empty() ? nullptr : bstr(widen(text));
    return text.empty() ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    const form::AccessibleInfo* info = form::accessibleInfo(control_.name);
    if (!self(child) || info == nullptr || info->shortcut.empty()) {
      return inner_->get_accKeyboardShortcut(child, shortcut);
    }
    *shortcut = bstr(widen(info->shortcut));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (self(child) && valueOf_ != nullptr) {
      *value = bstr(IsWindow(valueOf_) ? windowText(valueOf_) : std::wstring());
      return S_OK;
    }
    return inner_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    // The self-drawn labels and panels would otherwise be anonymous client areas.
    if (self(child) && (control_.kind == form::Kind::Label || control_.kind == form::Kind::Panel)) {
      role->vt = VT_I4;
      role->lVal = !control_.onClick.empty()            ? ROLE_SYSTEM_PUSHBUTTON
                   : control_.kind == form::Kind::Label ? ROLE_SYSTEM_STATICTEXT
                                                        : ROLE_SYSTEM_GROUPING;
      return S_OK;
    }
    return inner_->get_accRole(child, role);
  }

  // Everything else: the system object's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override {
    return inner_->get_accParent(p);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* n) override {
    return inner_->get_accChildCount(n);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** d) override {
    return inner_->get_accChild(c, d);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* s) override {
    return inner_->get_accState(c, s);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* h) override {
    return inner_->get_accHelp(c, h);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, LONG* t) override {
    return inner_->get_accHelpTopic(f, c, t);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* c) override { return inner_->get_accFocus(c); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* c) override {
    return inner_->get_accSelection(c);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* a) override {
    return inner_->get_accDefaultAction(c, a);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG f, VARIANT c) override {
    return inner_->accSelect(f, c);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* l, LONG* t, LONG* w, LONG* h, VARIANT c) override {
    return inner_->accLocation(l, t, w, h, c);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG d, VARIANT s, VARIANT* e) override {
    return inner_->accNavigate(d, s, e);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* c) override {
    return inner_->accHitTest(x, y, c);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override {
    return inner_->accDoDefaultAction(c);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT c, BSTR n) override {
    return inner_->put_accName(c, n);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR v) override {
    return inner_->put_accValue(c, v);
  }

private:
  LONG refs_ = 1;
  IAccessible* inner_;
  HWND hwnd_;
  const form::Control& control_;
  HWND valueOf_; // the window whose text is this control's value, or null
};

} // namespace

LRESULT accessibleObject(HWND hwnd, const form::Control& control, WPARAM wParam, LPARAM lParam,
                         HWND valueOf) {
  if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) {
    return 0;
  }
  const Libraries* l = libraries();
  IAccessible* inner = nullptr;
  if (l == nullptr || FAILED(l->createStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible,
                                                          reinterpret_cast<void**>(&inner)))) {
    return 0;
  }
  auto* object = new ControlAccessible(inner, hwnd, control, valueOf);
  const LRESULT result = l->lresultFromObject(IID_IAccessible, wParam, object);
  object->Release();
  return result;
}

void announceXLine(HWND field) {
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, field, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace zh958r::win32
