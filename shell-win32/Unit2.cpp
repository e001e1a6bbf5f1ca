/*
 * Builds the help window in the constructor, then only shows and hides it until the destructor.
 * The frame is created at a provisional 100 by 100 and the memo at unscaled table coordinates;
 * layout gives both their real size for the window's dpi, and runs again when the dpi changes.
 * Messages reach the object through the pointer that windowProc stores at WM_NCCREATE.
 */
#include "Unit2.h"

#include "Dpi.h"
#include "Fonts.h"
#include "Form.h"
#include "Placement.h"
#include "Text.h"

#include <string>

namespace zh958r::win32 {

namespace {

constexpr wchar_t className[] = L"TForm2";
constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The separator goes between lines, not after the last: "a" and "b" give "a\r\nb". The flag,
// rather than a test for empty text, keeps an empty first line: "" and "b" give "\r\nb".
std::wstring helpText() {
  std::string text;
  bool first = true;
  for (std::string_view line : form::helpLines()) {
    if (!first) {
      text += "\r\n";
    }
    text += line;
    first = false;
  }
  return widen(text);
}

} // namespace

TForm2::TForm2(HINSTANCE instance, HWND owner) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = windowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = className;
  RegisterClassExW(&wc);

  // Owned by the main window: it is minimised and restored with it, and ends with it.
  hwnd_ = CreateWindowExW(0, className, widen(form::form2.caption).c_str(), style, CW_USEDEFAULT,
                          CW_USEDEFAULT, 100, 100, owner, nullptr, instance, this);
  const form::Control& m = form::memo1;
  memo_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", helpText().c_str(),
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_LEFT,
                          m.left, m.top, m.width, m.height, hwnd_, nullptr, instance, nullptr);
  layout(windowDpi(hwnd_));
}

TForm2::~TForm2() {
  // Destroying the owner also destroys this window, so the handle may already be dead here. The
  // font goes last because the memo uses it while the window lives.
  if (hwnd_ != nullptr && IsWindow(hwnd_)) {
    DestroyWindow(hwnd_);
  }
  if (font_ != nullptr) {
    DeleteObject(font_);
  }
}

// Sizes are computed from the form table each time, not from the current ones, so rounding does
// not build up over repeated dpi changes.
void TForm2::layout(int dpi) {
  const Scale scale{dpi};
  if (font_ != nullptr) {
    DeleteObject(font_);
  }
  font_ = createFont(form::form2.font, scale);
  SendMessageW(memo_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  const form::Control& m = form::memo1;
  SetWindowPos(memo_, nullptr, scale.px(m.left), scale.px(m.top), scale.px(m.width),
               scale.px(m.height), SWP_NOZORDER | SWP_NOACTIVATE);
  setClientSize(hwnd_, scale.px(form::form2.clientWidth), scale.px(form::form2.clientHeight), dpi);
}

void TForm2::showHelp() {
  // Centred once only, so that a later call leaves the window where the user moved it.
  if (!placed_) {
    centreOnScreen(hwnd_);
    placed_ = true;
  }
  // Minimised on its own, it comes back as it was: SW_SHOW alone leaves it minimised.
  ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(hwnd_);
  SetActiveWindow(hwnd_);
}

LRESULT CALLBACK TForm2::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The last argument of CreateWindowExW arrives here. hwnd_ is set now because handle() uses it
  // before CreateWindowExW has returned; messages that come earlier find no pointer and get the
  // default handling.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TForm2*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TForm2*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return self->handle(message, wParam, lParam);
}

LRESULT TForm2::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CLOSE:
    ShowWindow(hwnd_, SW_HIDE); // the window, its text and scroll position stay for next time
    return 0;
  case WM_ACTIVATE:
    // The memo does not exist yet while the frame is being created. Returning here skips the
    // default handling, which would put the focus on the frame instead of the memo.
    if (LOWORD(wParam) != WA_INACTIVE && memo_ != nullptr) {
      SetFocus(memo_);
      return 0;
    }
    break;
  case WM_CTLCOLORSTATIC: // a read-only edit field asks for its colours here
    SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
    SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
    // The brush fills the area without text and the background colour lies behind the letters, so
    // both use the same system colour. A system brush must not be deleted.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  case WM_DPICHANGED: {
    const auto* suggested = reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    layout(HIWORD(wParam));
    return 0;
  }
  default:
    break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

} // namespace zh958r::win32
