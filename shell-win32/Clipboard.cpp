#include "Clipboard.h"

#include "Text.h"

#include <cstring>
#include <string>

namespace zh958r::win32 {

ClipboardContent readClipboardText(HWND owner) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    return ClipboardContent::none();
  }
  if (!OpenClipboard(owner)) {
    return ClipboardContent::busy();
  }
  std::wstring text;
  bool haveText = false;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // The block may be larger than its text: the text ends at the first zero.
      const SIZE_T capacity = GlobalSize(data) / sizeof(wchar_t);
      std::size_t length = 0;
      while (length < capacity && chars[length] != L'\0') {
        ++length;
      }
      text.assign(chars, length);
      haveText = true;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  if (!haveText) {
    return ClipboardContent::none();
  }
  return ClipboardContent::of(narrow(text));
}

void writeClipboardText(HWND owner, std::string_view utf8) {
  if (!OpenClipboard(owner)) {
    return;
  }
  const std::wstring text = widen(utf8);
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (block == nullptr) {
    CloseClipboard();
    return;
  }
  if (void* target = GlobalLock(block)) {
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(block);
  } else {
    GlobalFree(block);
    CloseClipboard();
    return;
  }
  EmptyClipboard();
  if (SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
    GlobalFree(block); // the clipboard did not take it over
  }
  CloseClipboard();
}

} // namespace zh958r::win32
