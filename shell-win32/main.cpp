// The native Windows program: the main window and the help window on the calculator engine,
// one thread, the system's event loop. It takes no command line and keeps nothing.
#include "ErrorBox.h"
#include "Errors.h"
#include "Unit1.h"

#include <exception>

#include <commctrl.h>
#include <windows.h>

namespace {

// The decimal separator of the user's locale: the first character of its decimal symbol, "."
// when it has none or that character is not ASCII.
char userDecimalSeparator() {
  wchar_t symbol[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) > 0 && symbol[0] > 0 &&
      symbol[0] < 0x80) {
    return static_cast<char>(symbol[0]);
  }
  return '.';
}

int run(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  zh958r::win32::TForm1 form1(instance, userDecimalSeparator());
  // The error box learns of the help window when that is first shown.
  zh958r::win32::setProgramWindows(form1.hwnd(), nullptr);
  form1.show();

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (form1.dialogKey(msg)) {
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  zh958r::win32::setProgramWindows(nullptr, nullptr);
  return 0;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // A failure during start-up (no memory, no window to be had) is shown in the error box, as
  // one in an event would be; the program then ends with 0.
  try {
    run(instance);
  } catch (const std::exception& e) {
    zh958r::win32::showErrorBox(zh958r::errorBoxText(e.what()));
  }
  return 0;
}
