#include "Unit1.h"

#include "Accessible.h"
#include "AngleSwitch.h"
#include "Clipboard.h"
#include "Dpi.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "Form.h"
#include "Placement.h"
#include "Text.h"
#include "Unit2.h"

#include <commctrl.h>
#include <windowsx.h>

namespace zh958r::win32 {

namespace {

constexpr wchar_t className[] = L"TForm1";
constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int firstMenuId = 1000;
constexpr int firstPopupId = 2000;
constexpr UINT clipboardReadMessage = WM_APP + 1;
// How long the opening of the context menu waits for the clipboard: what another program has
// not handed over by then counts as no number, so the menu opens within 0.3 s of the click
// whatever that program does. A program that answers at all answers within milliseconds.
constexpr std::chrono::milliseconds clipboardPatience{200};

} // namespace

TForm1::TForm1(HINSTANCE instance, char decimalSeparator)
    : instance_(instance), clipboard_(clipboardReadMessage, clipboardPatience),
      controller_(decimalSeparator, clipboard_) {
  registerWidgetClasses(instance);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS; // for the labels and panels it draws
  wc.lpfnWndProc = windowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), 0));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = className;
  RegisterClassExW(&wc);

  // The menu bar is the window's from its creation: set later, it would make the frame be
  // computed and the window moved once more.
  hwnd_ = CreateWindowExW(0, className, widen(form::form1.caption).c_str(), style, CW_USEDEFAULT,
                          CW_USEDEFAULT, 100, 100, nullptr, createMenu(), instance, this);
  clipboard_.setWindow(hwnd_);
  dpi_ = windowDpi(hwnd_);
  createControls(instance);
  layout(dpi_, false);
  // The controls exist: from now on they show what the engine writes. The window is not
  // visible yet, so the focus stays where it is.
  controller_.attach(*this);
}

TForm1::~TForm1() {
  help_.reset();
  if (hwnd_ != nullptr && IsWindow(hwnd_)) {
    DestroyWindow(hwnd_);
  }
  for (auto& [key, f] : fonts_) {
    DeleteObject(f);
  }
}

HMENU TForm1::createMenu() {
  HMENU bar = CreateMenu();
  std::map<std::string_view, HMENU> submenus;
  const auto items = form::mainMenu();
  menuItems_.assign(items.size(), {});
  for (std::size_t i = 0; i < items.size(); ++i) {
    const form::MenuItem& item = items[i];
    if (item.parent.empty()) {
      HMENU sub = CreatePopupMenu();
      submenus[item.name] = sub;
      AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub),
                  widen(item.text).c_str());
      continue;
    }
    HMENU parent = submenus.at(item.parent);
    if (item.separator) {
      AppendMenuW(parent, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    menuItems_[i] = item.name;
    const bool enabled = controller_.itemEnabled(item.name);
    AppendMenuW(parent, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), firstMenuId + i,
                widen(item.text).c_str());
  }
  return bar;
}

void TForm1::createControls(HINSTANCE instance) {
  const auto controls = form::form1Controls();
  widgets_.resize(controls.size());
  shown_ = std::make_shared<ShownTexts>(controls.size());
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const form::Control& c = controls[i];
    Widget& w = widgets_[i];
    w.control = &c;
    w.host = this;
    w.text = widen(c.text);
    shown_->set(i, w.text);
    w.colour = colourRef(c.colour);
    w.clickable = window::Controller::clickable(c.name);
    byName_[c.name] = i;
  }
  // The labels and the panels that hold no other control are drawn by the window they lie on:
  // labels first, then panels, each group in table order, so that keys and panels lie over
  // the labels they overlap and among labels a later one lies over an earlier one.
  const Scale scale{dpi_};
  std::vector<bool> isDrawn(controls.size());
  std::vector<std::size_t> drawn;
  for (const form::Kind kind : {form::Kind::Label, form::Kind::Panel}) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (controls[i].kind == kind && drawnByCanvas(controls[i], controls)) {
        isDrawn[i] = true;
        drawn.push_back(i);
      }
    }
  }
  // The others get a window. Parents are panels, which precede their children in the table.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const form::Control& c = controls[i];
    Widget& w = widgets_[i];
    if (c.kind == form::Kind::Memo || isDrawn[i]) {
      continue; // the memo is the help window's control (Unit2)
    }
    HWND parent = c.parent.empty() ? hwnd_ : widgets_[byName_.at(c.parent)].hwnd;
    const DWORD visible = c.visible ? WS_VISIBLE : 0;
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstControlId + i));
    const DWORD child = WS_CHILD | WS_CLIPSIBLINGS | visible;
    // Created where they belong: under wine every later move of a child window costs a round
    // trip to the server and a train of messages too.
    const int x = scale.px(c.left);
    const int y = scale.px(c.top);
    const int cx = scale.px(c.width);
    const int cy = scale.px(c.height);
    switch (c.kind) {
    case form::Kind::Panel:
      w.hwnd = CreateWindowExW(0, panelClass, nullptr, child | WS_CLIPCHILDREN, x, y, cx, cy,
                               parent, id, instance, nullptr);
      break;
    case form::Kind::Button:
      w.hwnd = CreateWindowExW(0, L"BUTTON", w.text.c_str(), child | WS_TABSTOP | BS_PUSHBUTTON, x,
                               y, cx, cy, parent, id, instance, nullptr);
      break;
    case form::Kind::BitBtn:
      // The key shows only its picture; its window text is what a screen reader says.
      pictures_[c.name] = std::make_unique<KeyPicture>(c.text);
      w.hwnd = CreateWindowExW(0, L"BUTTON", widen(c.accessibleName).c_str(),
                               child | WS_TABSTOP | BS_OWNERDRAW, x, y, cx, cy, parent, id,
                               instance, nullptr);
      break;
    case form::Kind::Edit:
      w.hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", w.text.c_str(),
                               child | WS_TABSTOP | ES_AUTOHSCROLL, x, y, cx, cy, parent, id,
                               instance, nullptr);
      break;
    case form::Kind::TrackBar:
      w.hwnd = createAngleSwitch(parent, id, instance, child);
      // Its thumb follows the resolution, and the control must know it before it is sized.
      scaleAngleSwitch(w.hwnd, dpi_);
      SetWindowPos(w.hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case form::Kind::Label:
    case form::Kind::Memo:
      break;
    }
    w.canvas = w.hwnd;
    // The system controls pass their messages through keyProc first. Set directly, not with
    // SetWindowSubclass, which keeps its chain in a window property: under wine reading that
    // costs a round trip to the server for every message the control gets.
    if (c.kind != form::Kind::Panel) {
      w.systemProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(w.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(keyProc)));
    }
  }
  for (const std::size_t i : drawn) {
    Widget& w = widgets_[i];
    const std::string_view parent = controls[i].parent;
    w.canvas = parent.empty() ? hwnd_ : widgets_[byName_.at(parent)].hwnd;
    drawn_[w.canvas].push_back(&w);
  }
}

HFONT TForm1::font(const form::Font& f) {
  const auto key = std::make_tuple(f.face, f.pixelHeight, f.bold);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    it = fonts_.emplace(key, createFont(f, Scale{dpi_})).first;
  }
  return it->second;
}

void TForm1::layout(int dpi, bool moveControls) {
  dpi_ = dpi;
  std::map<std::tuple<std::string_view, int, bool>, HFONT> oldFonts;
  oldFonts.swap(fonts_);
  const Scale scale{dpi};
  for (Widget& w : widgets_) {
    const form::Control& c = *w.control;
    // A control without a font of its own has the window's; the table fills it in either way.
    // Labels and panels draw with the widget's font; the system controls are told theirs.
    w.font = font(c.font.face.empty() ? form::form1.font : c.font);
    if (w.systemProc != nullptr) {
      SendMessageW(w.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(w.font), FALSE);
    }
    const RECT place{scale.px(c.left), scale.px(c.top), scale.px(c.left + c.width),
                     scale.px(c.top + c.height)};
    if (w.hwnd == nullptr) {
      w.rect = place;
      continue;
    }
    w.rect = RECT{0, 0, place.right - place.left, place.bottom - place.top};
    if (moveControls) {
      if (c.kind == form::Kind::TrackBar) {
        scaleAngleSwitch(w.hwnd, dpi);
      }
      SetWindowPos(w.hwnd, nullptr, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (moveControls) {
    setClientSize(hwnd_, scale.px(form::form1.clientWidth), scale.px(form::form1.clientHeight),
                  dpi);
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  for (auto& [key, f] : oldFonts) {
    DeleteObject(f);
  }
}

void TForm1::show() {
  const Scale scale{dpi_};
  placeCentred(hwnd_, scale.px(form::form1.clientWidth), scale.px(form::form1.clientHeight), dpi_);
  controller_.windowShown();
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
}

Widget* TForm1::widget(std::string_view name) {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &widgets_[it->second];
}

Widget* TForm1::widgetWithId(int id) {
  const int i = id - firstControlId;
  if (i < 0 || i >= static_cast<int>(widgets_.size())) {
    return nullptr;
  }
  return &widgets_[static_cast<std::size_t>(i)];
}

std::span<Widget* const> TForm1::drawnOn(HWND canvas) {
  auto it = drawn_.find(canvas);
  return it == drawn_.end() ? std::span<Widget* const>() : std::span<Widget* const>(it->second);
}

void TForm1::textChanged(std::string_view control) {
  Widget* w = widget(control);
  if (w == nullptr) {
    return;
  }
  // The window's text is always the widget's: one that stays the same is not written again,
  // which costs round trips to the server under wine (the engine writes every line at start).
  std::wstring text = widen(controller_.calculator().text(control));
  if (text != w->text) {
    w->text = std::move(text);
    shown_->set(static_cast<std::size_t>(w - widgets_.data()), w->text);
    if (w->systemProc != nullptr) {
      SetWindowTextW(w->hwnd, w->text.c_str());
    } else {
      redraw(*w);
      announceShown(*w, drawnOn(w->canvas));
    }
  }
  // The focus stays on the keyboard field, so a screen reader hears results from it.
  if (control == displayLineNames[XLine]) {
    if (Widget* field = widget("Edit1")) {
      announceXLine(field->hwnd);
    }
  }
}

void TForm1::colourChanged(std::string_view control) {
  Widget* w = widget(control);
  if (w == nullptr) {
    return;
  }
  const std::uint32_t rgb = controller_.calculator().colour(control);
  const COLORREF colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  if (colour != w->colour) {
    w->colour = colour;
    redraw(*w);
  }
}

void TForm1::focusChanged(FocusOwner owner) {
  if (!IsWindowVisible(hwnd_)) {
    return;
  }
  if (Widget* w = widget(focusOwnerName(owner))) {
    SetFocus(w->hwnd);
  }
}

void TForm1::widgetClicked(Widget& w) {
  finish(controller_.click(w.control->name));
}

bool TForm1::panelClicked(Widget& w) {
  return finish(controller_.click(w.control->name));
}

void TForm1::contextMenuRequested(Widget& w, POINT screenPoint) {
  finish(controller_.openContextMenu(w.control->name));

  HMENU menu = CreatePopupMenu();
  const auto items = form::popupMenu();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool enabled = controller_.itemEnabled(items[i].name);
    AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), firstPopupId + i,
                widen(items[i].text).c_str());
  }
  const auto chosen = static_cast<int>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                     screenPoint.x, screenPoint.y, 0, hwnd_, nullptr));
  DestroyMenu(menu);
  const int i = chosen - firstPopupId;
  if (chosen != 0 && i >= 0 && i < static_cast<int>(items.size())) {
    finish(controller_.choose(items[static_cast<std::size_t>(i)].name));
  }
}

void TForm1::sliderMoved() {
  Widget* slider = widget("TrackBar1");
  if (slider == nullptr) {
    return;
  }
  const int position = static_cast<int>(SendMessageW(slider->hwnd, TBM_GETPOS, 0, 0));
  if (position != controller_.calculator().state().angleSwitchPosition) {
    finish(controller_.angleSwitchMoved(position));
    // Its value is heard as the unit: a screen reader learns of every move, by the mouse or
    // the keys, which not every system's slider tells of itself.
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, slider->hwnd, OBJID_CLIENT, CHILDID_SELF);
  }
}

bool TForm1::finish(const window::Outcome& outcome) {
  announceStates();
  if (outcome.errorBox) {
    showErrorBox(*outcome.errorBox);
  }
  switch (outcome.command) {
  case window::Outcome::Command::None:
    break;
  case window::Outcome::Command::Close:
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    break;
  case window::Outcome::Command::ShowHelp:
    helpWindow().showHelp();
    break;
  }
  return !outcome.errorBox;
}

void TForm1::announceStates() {
  const State& state = controller_.calculator().state();
  for (Widget& w : widgets_) {
    const form::AccessibleState now = form::accessibleState(*w.control, state);
    if (now.checkable && now.checked != w.checked) {
      w.checked = now.checked;
      announceState(w, drawnOn(w.canvas));
    }
  }
}

// The keys, the keyboard field and the slider. Typed characters go to the engine, which lets
// the owner of the focus decide; a focused push button is pressed again by Space or Enter
// through the engine, so its own Space handling is switched off.
LRESULT TForm1::keyMessage(Widget& w, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const form::Kind kind = w.control->kind;
  switch (message) {
  case WM_GETOBJECT: {
    const Widget* xLine = kind == form::Kind::Edit ? widget(displayLineNames[XLine]) : nullptr;
    if (const LRESULT object = accessibleObject(hwnd, w.control, {}, wParam, lParam,
                                                xLine != nullptr ? xLine->control : nullptr)) {
      return object;
    }
    break;
  }
  case WM_NCPAINT:
    // Only the keyboard field has a frame. Under wine the system's handling of a control
    // without one still costs round trips to the server, and every control is sent this when
    // the window is first shown: answered here, the window comes up some 8 ms sooner.
    if (kind != form::Kind::Edit) {
      return 0;
    }
    break;
  case WM_CHAR:
    // The controller decides by the control that has the focus: the keyboard field takes its
    // keys, F or П after their press Space and Enter, a key Tab brought the focus to is pressed
    // by them.
    finish(controller_.typed(static_cast<char32_t>(wParam), w.control->name));
    if (kind != form::Kind::Edit) {
      return 0;
    }
    break; // the edit field still takes the character as its own text, which nobody reads
  case WM_CONTEXTMENU:
    // The Menu key or Shift+F10: on the keyboard field the X line's menu; the keys and the
    // switch have none (the field's own editing menu is never shown).
    if (kind == form::Kind::Edit) {
      if (Widget* xLine = widget(displayLineNames[XLine])) {
        contextMenuByKeyboard(*xLine);
      }
    }
    return 0;
  case WM_KEYDOWN:
  case WM_KEYUP:
    if ((kind == form::Kind::Button || kind == form::Kind::BitBtn) && wParam == VK_SPACE) {
      return 0;
    }
    break;
  case WM_LBUTTONDBLCLK:
    // Two quick clicks on a key are two clicks: the second press is a press like the first.
    if (kind == form::Kind::Button || kind == form::Kind::BitBtn) {
      return CallWindowProcW(w.systemProc, hwnd, WM_LBUTTONDOWN, wParam, lParam);
    }
    if (kind == form::Kind::TrackBar) {
      return pressAngleSwitch(w, hwnd, WM_LBUTTONDOWN, wParam, lParam);
    }
    break;
  case WM_LBUTTONDOWN:
    if (kind == form::Kind::TrackBar) {
      finish(controller_.angleSwitchPressed());
      return pressAngleSwitch(w, hwnd, message, wParam, lParam);
    }
    break;
  default:
    break;
  }
  return CallWindowProcW(w.systemProc, hwnd, message, wParam, lParam);
}

// A press beside the thumb sets the position of its half at once, as the control's own
// paging would not reach it; a press on the thumb is the control's, which drags it.
LRESULT TForm1::pressAngleSwitch(Widget& w, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::optional<int> position =
      angleSwitchPress(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  if (!position) {
    return CallWindowProcW(w.systemProc, hwnd, message, wParam, lParam);
  }
  SetFocus(hwnd);
  if (SendMessageW(hwnd, TBM_GETPOS, 0, 0) != *position) {
    SendMessageW(hwnd, TBM_SETPOS, TRUE, *position);
  }
  sliderMoved();
  return 0;
}

LRESULT CALLBACK TForm1::keyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Widget* w = widgetOf(hwnd);
  if (w == nullptr || w->systemProc == nullptr) {
    return DefWindowProcW(hwnd, message, wParam, lParam); // not a control of the main window
  }
  return static_cast<TForm1*>(w->host)->keyMessage(*w, hwnd, message, wParam, lParam);
}

// The help window is built when "Кратко..." first asks for it: under wine building it at
// start-up took some 17 ms, and most sessions never open it.
TForm2& TForm1::helpWindow() {
  if (help_ == nullptr) {
    help_ = std::make_unique<TForm2>(instance_, hwnd_);
    setProgramWindows(hwnd_, help_->hwnd());
  }
  return *help_;
}

// Activation runs FormActivate on the first display and on every return from the help window;
// a return from any other window gives the focus back to the control that had it.
void TForm1::activated(HWND previous) {
  const bool fromHelp = help_ != nullptr && previous != nullptr && previous == help_->hwnd();
  if (!activatedOnce_ || fromHelp) {
    activatedOnce_ = true;
    finish(controller_.activated());
    return;
  }
  if (lastFocus_ != nullptr && IsWindow(lastFocus_)) {
    SetFocus(lastFocus_);
  } else if (Widget* w = widget(focusOwnerName(controller_.calculator().focus()))) {
    SetFocus(w->hwnd);
  }
}

LRESULT CALLBACK TForm1::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    setWidgetHost(hwnd, self);
  }
  auto* self = static_cast<TForm1*>(widgetHost(hwnd));
  if (self == nullptr) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return self->handle(message, wParam, lParam);
}

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_COMMAND: {
    const int id = LOWORD(wParam);
    if (lParam != 0) {
      Widget* w = widgetWithId(id);
      if (w != nullptr && HIWORD(wParam) == BN_CLICKED) {
        finish(controller_.click(w->control->name));
      }
      return 0;
    }
    const int item = id - firstMenuId;
    if (item >= 0 && item < static_cast<int>(menuItems_.size())) {
      finish(controller_.choose(menuItems_[static_cast<std::size_t>(item)]));
    }
    return 0;
  }
  case WM_DRAWITEM: {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    Widget* w = widgetWithId(static_cast<int>(item->CtlID));
    if (w != nullptr) {
      if (auto it = pictures_.find(w->control->name); it != pictures_.end()) {
        it->second->draw(*item, Scale{dpi_}.px(3));
        return TRUE;
      }
    }
    break;
  }
  case WM_ACTIVATE:
    if (LOWORD(wParam) == WA_INACTIVE) {
      HWND focus = GetFocus();
      lastFocus_ = focus != nullptr && IsChild(hwnd_, focus) ? focus : nullptr;
      return 0;
    }
    if (HIWORD(wParam) != 0) {
      break; // minimised
    }
    activated(reinterpret_cast<HWND>(lParam));
    return 0; // the focus is set; the default would put it on the window itself
  case WM_DPICHANGED: {
    const auto* suggested = reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    layout(HIWORD(wParam), true);
    for (auto& [name, picture] : pictures_) {
      InvalidateRect(widget(name)->hwnd, nullptr, FALSE);
    }
    for (auto& [canvas, drawn] : drawn_) {
      InvalidateRect(canvas, nullptr, FALSE);
    }
    return 0;
  }
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    paintDrawn(*this, hwnd_, dc, ps.rcPaint);
    EndPaint(hwnd_, &ps);
    return 0;
  }
  case WM_CHAR:
    // Space on a focused label or panel is its left click; no other character is handled
    // outside the keyboard field.
    if (drawnFocus_ != nullptr) {
      finish(controller_.typed(static_cast<char32_t>(wParam), drawnFocus_->control->name));
    }
    return 0;
  case WM_CONTEXTMENU:
    // The Menu key or Shift+F10 on a focused value panel; a right click opens the menu on
    // release (canvasMouse), and the system menu of the frame stays the system's.
    if (reinterpret_cast<HWND>(wParam) == hwnd_ && lParam == -1 && drawnFocus_ != nullptr) {
      if (drawnFocus_->control->popupMenu) {
        contextMenuByKeyboard(*drawnFocus_);
      }
      return 0;
    }
    break;
  case WM_KILLFOCUS:
    setDrawnFocus(nullptr);
    return 0;
  case stateMessage:
    if (wParam < widgets_.size()) {
      const Widget& w = widgets_[wParam];
      return stateBits(form::accessibleState(*w.control, controller_.calculator().state()),
                       w.focused);
    }
    return 0;
  case WM_GETOBJECT:
    if (const LRESULT object = accessibleObject(hwnd_, nullptr, drawnOn(hwnd_), wParam, lParam)) {
      return object;
    }
    break;
  case clipboardReadMessage:
    // Any program on the desktop can send this one too. It carries nothing: the reader only
    // looks whether its reading has ended, by the reading's own event, and then does what it
    // would have done on its own message.
    clipboard_.readingEnded();
    return 0;
  case WM_CLOSE:
    DestroyWindow(hwnd_);
    return 0;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  default:
    if (canvasMouse(*this, hwnd_, nullptr, message, lParam)) {
      return 0;
    }
    break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

} // namespace zh958r::win32
