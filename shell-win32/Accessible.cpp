#include "Accessible.h"

#include "Dpi.h"
#include "ScreenReader.h"
#include "Text.h"
#include "Widgets.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// What `control` shows now; empty without the main window's texts.
std::wstring shownText(const ShownTexts* shown, const form::Control& control) {
  if (shown == nullptr) {
    return {};
  }
  return shown->get(static_cast<std::size_t>(&control - form::form1Controls().data()));
}

// Value panels and display lines are heard with what they show: "Регистр 0: 0".
std::wstring nameOf(const ShownTexts* shownTexts, const form::Control& control) {
  if (!form::heardWithValue(control)) {
    return widen(control.accessibleName);
  }
  return widen(form::accessibleName(control, narrow(shownText(shownTexts, control))));
}

LONG roleOf(const form::Control& control) {
  switch (form::accessibleRole(control)) {
  case form::Role::PushButton:
  case form::Role::ToggleButton:
    return ROLE_SYSTEM_PUSHBUTTON;
  case form::Role::CheckBox:
    return ROLE_SYSTEM_CHECKBUTTON;
  case form::Role::StaticText:
    return ROLE_SYSTEM_STATICTEXT;
  case form::Role::Slider:
  case form::Role::Text:
  case form::Role::Grouping:
    break;
  }
  return ROLE_SYSTEM_GROUPING;
}

WPARAM indexOf(const form::Control& control) {
  return static_cast<WPARAM>(&control - form::form1Controls().data());
}

// The states of `control` that the calculator decides, as the main window says.
LRESULT calculatorStates(HWND hwnd, const form::Control& control) {
  return SendMessageW(GetAncestor(hwnd, GA_ROOT), stateMessage, indexOf(control), 0);
}

// Those states in the system's terms: a pending F or П is a pressed key, a marked parameter a
// checked box.
LONG systemStates(const form::Control& control, LRESULT states) {
  LONG system = 0;
  if ((states & stateChecked) != 0) {
    system |= form::accessibleRole(control) == form::Role::CheckBox ? STATE_SYSTEM_CHECKED
                                                                    : STATE_SYSTEM_PRESSED;
  }
  if ((states & stateFocused) != 0) {
    system |= STATE_SYSTEM_FOCUSED;
  }
  return system;
}

// What a screen reader names the action of a control that a click reaches.
constexpr wchar_t clickActionName[] = L"Нажать";
// And of the angle switch, which the action moves to its other end.
constexpr wchar_t switchActionName[] = L"Переключить";

// Only objects made after the libraries were loaded ask for one.
BSTR bstr(const std::wstring& text) {
  return libraries()->sysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

bool self(VARIANT child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

VARIANT childVariant(LONG id) {
  VARIANT v{}; // VariantInit would import the automation library
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// The system's object for a window, with what the form table says of its control, and the
// controls without a window that lie on it as children 1 … n, bottom first; the system's
// own children (the child windows) follow them.
class ControlAccessible final : public IAccessible {
public:
  ControlAccessible(IAccessible* inner, HWND hwnd, const form::Control* control,
                    std::vector<const form::Control*> drawn, const form::Control* valueOf,
                    std::shared_ptr<const ShownTexts> shown)
      : inner_(inner), hwnd_(hwnd), control_(control), drawn_(std::move(drawn)), valueOf_(valueOf),
        shown_(std::move(shown)) {}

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

  // What the form table says, of the window's control and of the drawn children.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    const form::Control* c = described(child);
    if (c == nullptr) {
      return inner_->get_accName(innerChild(child), name);
    }
    *name = bstr(nameOf(shown_.get(), *c));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    const form::Control* c = described(child);
    if (c == nullptr) {
      return inner_->get_accDescription(innerChild(child), description);
    }
    std::string text = form::accessibleDescription(c->name);
    // MSAA has no label relation: the control that labels this one is told first in its
    // description, which a screen reader reads with the focus and on "where am I".
    if (const form::Control* label = form::labelledBy(*c)) {
      const std::string labelName = narrow(nameOf(shown_.get(), *label));
      text = text.empty() ? labelName : labelName + ". " + text;
    }
    *description = text.empty() ? nullptr : bstr(widen(text));
    return text.empty() ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    const form::Control* c = described(child);
    const form::AccessibleInfo* info = c != nullptr ? form::accessibleInfo(c->name) : nullptr;
    if (info != nullptr && !info->shortcut.empty()) {
      *shortcut = bstr(widen(info->shortcut));
      return S_OK;
    }
    if (drawnChild(child) != nullptr) {
      *shortcut = nullptr;
      return S_FALSE;
    }
    return inner_->get_accKeyboardShortcut(innerChild(child), shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (self(child) && valueOf_ != nullptr) {
      *value = bstr(shownText(shown_.get(), *valueOf_));
      return S_OK;
    }
    // The angle switch is heard as its unit, not as its position.
    if (self(child) && control_ != nullptr && control_->kind == form::Kind::TrackBar) {
      const auto position = static_cast<int>(SendMessageW(hwnd_, TBM_GETPOS, 0, 0));
      *value = bstr(widen(form::accessibleValueText(*control_, position)));
      return S_OK;
    }
    if (drawnChild(child) != nullptr) {
      *value = nullptr;
      return S_FALSE;
    }
    return inner_->get_accValue(innerChild(child), value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    // A panel with a window of its own would otherwise be an anonymous client area.
    const form::Control* c = described(child);
    if (c != nullptr && (c->kind == form::Kind::Label || c->kind == form::Kind::Panel)) {
      role->vt = VT_I4;
      role->lVal = roleOf(*c);
      return S_OK;
    }
    return inner_->get_accRole(innerChild(child), role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    const form::Control* c = drawnChild(child);
    if (c == nullptr) {
      const HRESULT result = inner_->get_accState(innerChild(child), state);
      if (SUCCEEDED(result) && self(child) && control_ != nullptr && state->vt == VT_I4 &&
          form::accessibleState(*control_, {}).checkable) {
        state->lVal |= systemStates(*control_, calculatorStates(hwnd_, *control_));
      }
      return result;
    }
    state->vt = VT_I4;
    state->lVal = STATE_SYSTEM_READONLY | (c->visible ? 0 : STATE_SYSTEM_INVISIBLE) |
                  (inTabOrder(*c) ? STATE_SYSTEM_FOCUSABLE : 0) |
                  systemStates(*c, calculatorStates(hwnd_, *c));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    const form::Control* c = drawnChild(child);
    if (c == nullptr) {
      return inner_->accLocation(left, top, width, height, innerChild(child));
    }
    const RECT r = screenRect(*c);
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    POINT p{x, y};
    ScreenToClient(hwnd_, &p);
    // A child window over the point is the system object's to find.
    if (ChildWindowFromPointEx(hwnd_, p, CWP_SKIPINVISIBLE) == hwnd_) {
      for (std::size_t i = drawn_.size(); i-- > 0;) {
        const RECT r = screenRect(*drawn_[i]);
        if (drawn_[i]->visible && PtInRect(&r, POINT{x, y})) {
          *child = childVariant(static_cast<LONG>(i + 1));
          return S_OK;
        }
      }
    }
    const HRESULT result = inner_->accHitTest(x, y, child);
    if (SUCCEEDED(result) && child->vt == VT_I4 && child->lVal != CHILDID_SELF) {
      child->lVal += count();
    }
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* n) override {
    LONG own = 0;
    const HRESULT result = inner_->get_accChildCount(&own);
    *n = (SUCCEEDED(result) ? own : 0) + count();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (drawnChild(child) != nullptr) {
      *object = nullptr;
      return S_FALSE; // a simple element of this object
    }
    return inner_->get_accChild(innerChild(child), object);
  }

  // Everything else: the system object's, and nothing of a drawn child.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override {
    return inner_->get_accParent(p);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* h) override {
    return drawnChild(c) != nullptr ? none(h) : inner_->get_accHelp(innerChild(c), h);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, LONG* t) override {
    if (drawnChild(c) != nullptr) {
      *t = 0;
      return none(f);
    }
    return inner_->get_accHelpTopic(f, innerChild(c), t);
  }
  // The window holds the focus for a drawn child that has it.
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    const HRESULT result = inner_->get_accFocus(focus);
    if (result == S_OK && self(*focus)) {
      for (LONG i = 1; i <= count(); ++i) {
        if ((calculatorStates(hwnd_, *drawn_[static_cast<std::size_t>(i - 1)]) & stateFocused) !=
            0) {
          *focus = childVariant(i);
          break;
        }
      }
    }
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* c) override {
    return inner_->get_accSelection(c);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* a) override {
    const form::Control* clicked = clickedBy(c);
    if (clicked == nullptr) {
      return drawnChild(c) != nullptr ? none(a) : inner_->get_accDefaultAction(innerChild(c), a);
    }
    *a = bstr(clicked->kind == form::Kind::TrackBar ? switchActionName : clickActionName);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG f, VARIANT c) override {
    return drawnChild(c) != nullptr ? DISP_E_MEMBERNOTFOUND : inner_->accSelect(f, innerChild(c));
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG d, VARIANT s, VARIANT* e) override {
    return drawnChild(s) != nullptr ? DISP_E_MEMBERNOTFOUND
                                    : inner_->accNavigate(d, innerChild(s), e);
  }
  // A click, as the system's keys report theirs: the window carries it out on its own
  // thread, after this call has returned.
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override {
    const form::Control* clicked = clickedBy(c);
    if (clicked == nullptr) {
      return drawnChild(c) != nullptr ? DISP_E_MEMBERNOTFOUND
                                      : inner_->accDoDefaultAction(innerChild(c));
    }
    if (clicked->kind == form::Kind::TrackBar) {
      // The switch goes to its other end, as its End or Home key takes it there.
      const bool atStart = SendMessageW(hwnd_, TBM_GETPOS, 0, 0) == form::angleSwitchRange.min;
      PostMessageW(hwnd_, WM_KEYDOWN, atStart ? VK_END : VK_HOME, 0);
      return S_OK;
    }
    const int id = firstControlId + static_cast<int>(indexOf(*clicked));
    PostMessageW(GetAncestor(hwnd_, GA_ROOT), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd_));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT c, BSTR n) override {
    return drawnChild(c) != nullptr ? DISP_E_MEMBERNOTFOUND : inner_->put_accName(innerChild(c), n);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR v) override {
    return drawnChild(c) != nullptr ? DISP_E_MEMBERNOTFOUND
                                    : inner_->put_accValue(innerChild(c), v);
  }

private:
  LONG count() const { return static_cast<LONG>(drawn_.size()); }

  // The drawn child that `child` names, or null.
  const form::Control* drawnChild(VARIANT child) const {
    if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > count()) {
      return nullptr;
    }
    return drawn_[static_cast<std::size_t>(child.lVal - 1)];
  }
  // The control whose table entry answers for `child`: the window's own control or a drawn
  // child; null for the system object to answer.
  const form::Control* described(VARIANT child) const {
    return self(child) ? control_ : drawnChild(child);
  }
  // The system object's number for one of its own children.
  VARIANT innerChild(VARIANT child) const {
    if (child.vt == VT_I4 && child.lVal > count()) {
      child.lVal -= count();
    }
    return child;
  }
  RECT screenRect(const form::Control& c) const {
    const Scale scale{windowDpi(hwnd_)};
    RECT r{scale.px(c.left), scale.px(c.top), scale.px(c.left + c.width),
           scale.px(c.top + c.height)};
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // The control whose click is the default action of `child`: a key or a drawn child that a
  // click reaches, or the angle switch if the table gives it one. Null for the system object to
  // answer (or a drawn child to have none).
  const form::Control* clickedBy(VARIANT child) const {
    const form::Control* c = described(child);
    return c != nullptr && form::offersDefaultAction(*c) ? c : nullptr;
  }
  static bool inTabOrder(const form::Control& c) {
    const auto order = form::tabOrder();
    return std::find(order.begin(), order.end(), c.name) != order.end();
  }
  static HRESULT none(BSTR* text) {
    *text = nullptr;
    return S_FALSE;
  }

  LONG refs_ = 1;
  IAccessible* inner_;
  HWND hwnd_;
  const form::Control* control_;            // null for the main window
  std::vector<const form::Control*> drawn_; // children 1 … n
  const form::Control* valueOf_;            // the control whose text is this one's value, or null
  // Shared with the main window: a screen reader may keep an object after the window is gone.
  std::shared_ptr<const ShownTexts> shown_;
};

} // namespace

LRESULT accessibleObject(HWND hwnd, const form::Control* control, std::span<Widget* const> drawn,
                         WPARAM wParam, LPARAM lParam, const form::Control* valueOf) {
  if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) {
    return 0;
  }
  const Libraries* l = libraries();
  IAccessible* inner = nullptr;
  if (l == nullptr || FAILED(l->createStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible,
                                                          reinterpret_cast<void**>(&inner)))) {
    return 0;
  }
  std::vector<const form::Control*> controls;
  for (const Widget* w : drawn) {
    controls.push_back(w->control);
  }
  WidgetHost* host = widgetHost(GetAncestor(hwnd, GA_ROOT));
  auto* object = new ControlAccessible(inner, hwnd, control, std::move(controls), valueOf,
                                       host != nullptr ? host->shownTexts() : nullptr);
  const LRESULT result = l->lresultFromObject(IID_IAccessible, wParam, object);
  object->Release();
  return result;
}

void ShownTexts::set(std::size_t index, const std::wstring& text) {
  const std::lock_guard lock(mutex_);
  if (index < texts_.size()) {
    texts_[index] = text;
  }
}

std::wstring ShownTexts::get(std::size_t index) const {
  const std::lock_guard lock(mutex_);
  return index < texts_.size() ? texts_[index] : std::wstring();
}

void announceXLine(HWND field) {
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, field, OBJID_CLIENT, CHILDID_SELF);
}

namespace {

// Tells of `event` on `widget`, child 1 … n of its canvas's object.
void announceDrawn(DWORD event, const Widget& widget, std::span<Widget* const> drawn) {
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i] == &widget) {
      NotifyWinEvent(event, widget.canvas, OBJID_CLIENT, static_cast<LONG>(i + 1));
    }
  }
}

} // namespace

void announceFocus(const Widget& widget, std::span<Widget* const> drawn) {
  announceDrawn(EVENT_OBJECT_FOCUS, widget, drawn);
}

void announceState(const Widget& widget, std::span<Widget* const> drawn) {
  if (widget.hwnd != nullptr) {
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, widget.hwnd, OBJID_CLIENT, CHILDID_SELF);
  } else {
    announceDrawn(EVENT_OBJECT_STATECHANGE, widget, drawn);
  }
}

LRESULT stateBits(const form::AccessibleState& state, bool focused) {
  return (state.checked ? stateChecked : 0) | (focused ? stateFocused : 0);
}

void announceShown(const Widget& widget, std::span<Widget* const> drawn) {
  if (form::heardWithValue(*widget.control)) {
    announceDrawn(EVENT_OBJECT_NAMECHANGE, widget, drawn);
  }
}

} // namespace zh958r::win32
