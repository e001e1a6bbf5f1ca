// What other programs' messages do to zh958r.exe, and what the focus does after an error box.
// Starts the program, types 12 Enter 3 + into it, notes what every display line and value
// panel shows, then sends every private message (WM_APP onwards to every window of the
// program, WM_USER onwards to the windows of its own classes) with hostile parameters — zero,
// -1, addresses that mean nothing there, addresses of this process's own memory. Afterwards
// the program must still run and answer, show exactly what it showed before, and go on from the
// same state: 2 × then gives 30.
// Then, with the keys clicked, 1 ВП 3 0 0 ↑ × overflows: after Return on the error box the main
// window is active again with the focus still on ×, a typed 7 is not entered, and Space presses
// × again. And 1 ВП 2 0 0 F x² overflows with F left armed: + then gives π.
//
//   message_probe.exe PROGRAM.exe        exit 0 when every check passed
#include "program_windows.h"

#include <oleacc.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace probe;

int failures = 0;

void fail(const char* what) {
  ++failures;
  std::printf("FAIL: %s\n", what);
}

// What a screen reader hears of every window and every control drawn on one: the names of all
// objects and children, and the values (the keyboard field's is the X line).
std::vector<std::wstring> shown(HWND main) {
  std::vector<std::wstring> heard;
  for (HWND hwnd : windowsOf(main)) {
    IAccessible* object = objectOf(hwnd);
    if (object == nullptr) {
      heard.push_back(L"(no object)");
      continue;
    }
    LONG count = 0;
    object->get_accChildCount(&count);
    for (LONG i = 0; i <= count; ++i) {
      heard.push_back(property(object, &IAccessible::get_accName, i));
      heard.push_back(property(object, &IAccessible::get_accValue, i));
    }
    object->Release();
  }
  return heard;
}

std::wstring fieldValue(HWND field) {
  IAccessible* object = objectOf(field);
  if (object == nullptr) {
    return L"(no object)";
  }
  std::wstring value = property(object, &IAccessible::get_accValue, CHILDID_SELF);
  object->Release();
  return value;
}

bool answers(HWND hwnd) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) != 0;
}

bool ownClass(HWND hwnd) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  return lstrcmpW(name, L"TForm1") == 0 || lstrcmpW(name, L"Zh958rPanel") == 0;
}

char staticBuffer[4096];

// Sends `message` with every pair of hostile parameters, and posts it with some. Returns false,
// saying which message it was, when the program ends or stops answering (a crash under wine
// may leave it hanging in its debugger).
bool attack(HANDLE process, HWND hwnd, UINT message, const std::vector<WPARAM>& wParams,
            const std::vector<LPARAM>& lParams) {
  for (const WPARAM w : wParams) {
    for (const LPARAM l : lParams) {
      DWORD_PTR result = 0;
      const bool answered =
          SendMessageTimeoutW(hwnd, message, w, l, SMTO_ABORTIFHUNG, 5000, &result) != 0;
      if (!answered || WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
        std::printf("FAIL: the program %s after message %#x (%#llx, %#llx)\n",
                    answered ? "ended" : "stopped answering", message,
                    static_cast<unsigned long long>(w), static_cast<unsigned long long>(l));
        ++failures;
        return false;
      }
    }
    PostMessageW(hwnd, message, w, lParams[w % lParams.size()]);
  }
  return true;
}

// Clicks the keys named, as the mouse does (the key takes the focus, then its handler runs).
void clickAll(HWND main, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(controlWindow(main, name), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 10000,
                        &result);
  }
}

template <typename Test> bool waitFor(Test test) {
  for (int i = 0; i < 300; ++i) {
    if (test()) {
      return true;
    }
    Sleep(20);
  }
  return false;
}

// Clicks `key`, whose handler ends in the error box, and presses Return on the box. True when
// the box came and went.
bool overflowAndReturn(HWND main, std::string_view key) {
  PostMessageW(controlWindow(main, key), BM_CLICK, 0, 0); // the box holds up its handler
  HWND box = nullptr;
  if (!waitFor([&] { return (box = FindWindowW(L"#32770", L"Ж9-58Р")) != nullptr; })) {
    fail("no error box");
    return false;
  }
  // Where the keyboard would deliver it: the box's focused button, once the box has the focus.
  HWND target = nullptr;
  if (!waitFor([&] { return IsChild(box, target = guiThread(main).hwndFocus); })) {
    fail("the error box did not take the focus");
    return false;
  }
  PostMessageW(target, WM_KEYDOWN, VK_RETURN, 0x001C0001);
  PostMessageW(target, WM_KEYUP, VK_RETURN, 0xC01C0001);
  if (!waitFor([&] { return !IsWindow(box); })) {
    fail("Return did not close the error box");
    return false;
  }
  waitFor([&] { return guiThread(main).hwndActive == main; });
  return true;
}

void checkValue(HWND field, const wchar_t* expected, const char* what) {
  const std::wstring value = fieldValue(field);
  if (value != expected) {
    std::printf("FAIL: %s: the X line is [%s], not [%s]\n", what, narrow(value).c_str(),
                narrow(expected).c_str());
    ++failures;
  }
}

// Typed where the keyboard would deliver it: to the window that has the focus.
void typeAtFocus(HWND main, wchar_t c) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(guiThread(main).hwndFocus, WM_CHAR, c, 0, SMTO_ABORTIFHUNG, 10000, &result);
}

void checkFocusAfterOverflow(HWND main, HWND field) {
  HWND times = controlWindow(main, "BitBtn2");
  clickAll(main, {"BitBtn1", "Button1", "Button13", "Button3", "Button10", "Button10", "BitBtn7"});
  checkValue(field, L"1E300", "after 1 ВП 3 0 0 ↑");
  if (!overflowAndReturn(main, "BitBtn2")) {
    return;
  }
  const GUITHREADINFO after = guiThread(main);
  if (after.hwndActive != main || after.hwndFocus != times) {
    fail("after the box the main window is not active with the focus on ×");
  }
  typeAtFocus(main, L'7');
  checkValue(field, L"1E300", "a 7 typed after the box");
  // × again: 1E300 (the old Y) times 0 (the old Z); the refresh gives the focus back.
  typeAtFocus(main, L' ');
  checkValue(field, L"0", "Space after the box");
  if (guiThread(main).hwndFocus != field) {
    fail("the focus did not go back to the keyboard field");
  }
  typeAtFocus(main, L'7');
  checkValue(field, L"7", "a 7 typed then");

  // x² overflowing leaves F armed: + under F is π.
  clickAll(main, {"BitBtn1", "Button1", "Button13", "Button2", "Button10", "Button10", "BitBtn12"});
  if (!overflowAndReturn(main, "BitBtn2")) {
    return;
  }
  checkValue(field, L"1 E200", "after F x² overflowed");
  clickAll(main, {"BitBtn3"});
  checkValue(field, L"3.14159265358979", "F still armed after the box: + gives π");
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: message_probe PROGRAM.exe\n");
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IONBF, 0); // what it found so far, should it be stopped
  CoInitialize(nullptr);
  PROCESS_INFORMATION process{};
  if (!startProgram(argv[1], process)) {
    std::fprintf(stderr, "cannot start the program\n");
    return 2;
  }
  const HWND main = mainWindow(120000);
  const HWND field = main != nullptr ? keyboardField(main) : nullptr;
  if (field == nullptr) {
    std::printf("FAIL: the main window or its keyboard field did not appear\n");
    TerminateProcess(process.hProcess, 1);
    return 1;
  }
  type(field, L"12\r3+");
  const std::wstring before = fieldValue(field);
  if (before != L"15") {
    std::printf("FAIL: after 12 Enter 3 + the keyboard field's value is [%s]\n",
                narrow(before).c_str());
    ++failures;
  }
  const std::vector<std::wstring> shownBefore = shown(main);

  // Addresses that are nothing in the program, its image and this program's own memory (the
  // two programs' images lie at the same address), the stack and the heap.
  std::vector<char> heap(4096);
  char stack[256] = {};
  const std::vector<LPARAM> lParams{
      0,
      -1,
      1,
      0x10000,
      static_cast<LPARAM>(0xdeadbeefdeadbeefULL),
      static_cast<LPARAM>(0x00007ff000000000ULL),
      reinterpret_cast<LPARAM>(GetModuleHandleW(nullptr)),
      reinterpret_cast<LPARAM>(staticBuffer),
      reinterpret_cast<LPARAM>(heap.data()),
      reinterpret_cast<LPARAM>(stack),
  };
  // Small numbers are what an index of a control would be.
  const std::vector<WPARAM> wParams{0, 1, 2, 40, 77, 78, 79, 1000, static_cast<WPARAM>(-1)};
  const std::vector<HWND> windows = windowsOf(main);
  int sent = 0;
  bool alive = true;
  for (HWND hwnd : windows) {
    const bool own = ownClass(hwnd);
    // Every window of the program: the first private messages; the windows of its own
    // classes: a wide range of them, and the WM_USER range, which their classes would use.
    const UINT appCount = hwnd == main ? 64 : own ? 16 : 4;
    for (UINT m = 0; alive && m < appCount; ++m) {
      alive = attack(process.hProcess, hwnd, WM_APP + m, wParams, lParams);
      ++sent;
    }
    for (UINT m = 0; alive && own && m < 16; ++m) {
      alive = attack(process.hProcess, hwnd, WM_USER + m, wParams, lParams);
      ++sent;
    }
    if (!alive) {
      break;
    }
  }
  std::printf("%d messages sent to %zu windows, %zu parameter pairs each\n", sent, windows.size(),
              wParams.size() * lParams.size());
  // A message posted last is handled before this one returns.
  if (!alive || !answers(main) || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
    fail("the program did not survive the messages");
    TerminateProcess(process.hProcess, 1);
    return 1;
  }
  const std::vector<std::wstring> shownAfter = shown(main);
  if (shownAfter != shownBefore) {
    fail("the program shows something else than before the messages");
    for (std::size_t i = 0; i < shownBefore.size() && i < shownAfter.size(); ++i) {
      if (shownBefore[i] != shownAfter[i]) {
        std::printf("  [%s] became [%s]\n", narrow(shownBefore[i]).c_str(),
                    narrow(shownAfter[i]).c_str());
      }
    }
  }
  // The calculator goes on from where it was: X = 15, nothing typed, no prefix pending.
  type(field, L"2*");
  const std::wstring after = fieldValue(field);
  if (after != L"30") {
    std::printf("FAIL: then 2 × gives [%s], not 30\n", narrow(after).c_str());
    ++failures;
  }
  checkFocusAfterOverflow(main, field);
  PostMessageW(main, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    fail("the program did not end when its window was closed");
  }
  std::printf("%d failures\n", failures);
  CoUninitialize();
  return failures == 0 ? 0 : 1;
}
