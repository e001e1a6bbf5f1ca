#include "Fonts.h"

#include "Text.h"

#include <string>

namespace zh958r::win32 {

namespace {

// Whether the system has a font family of that name.
bool installed(const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// "MS Sans Serif" is a bitmap font that holds only the code page of the system it was
// installed for; its TrueType twin of the same metrics holds Cyrillic on every system and
// scales. The "Symbol" captions are the Unicode characters π, √ and ↓, which a text font
// shows; Symbol itself keeps its signs at private code points.
std::wstring faceName(std::string_view face) {
  if (face == "MS Sans Serif") {
    // Every Windows since 2000 has both. Where Microsoft Sans Serif is missing (wine has no
    // font of that name) the system would choose some other one, and wine 10 picks Liberation
    // Sans, whose Cyrillic its text layout in the help window's edit field crashes on; Tahoma,
    // of the same design, is wine's own font.
    return installed(L"Microsoft Sans Serif") || !installed(L"Tahoma") ? L"Microsoft Sans Serif"
                                                                       : L"Tahoma";
  }
  if (face == "Symbol") {
    return L"Arial";
  }
  return widen(face);
}

} // namespace

HFONT createFont(const form::Font& font, const Scale& scale) {
  // A negative height asks for that character height in pixels.
  return CreateFontW(-scale.px(font.pixelHeight), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                     FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, faceName(font.face).c_str());
}

} // namespace zh958r::win32
