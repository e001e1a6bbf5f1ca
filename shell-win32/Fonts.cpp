#include "Fonts.h"

#include "Text.h"

#include <string>

namespace zh958r::win32 {

namespace {

// "MS Sans Serif" is a bitmap font that holds only the code page of the system it was
// installed for; its TrueType twin of the same metrics holds Cyrillic on every system and
// scales. The "Symbol" captions are the Unicode characters π, √ and ↓, which a text font
// shows; Symbol itself keeps its signs at private code points.
std::wstring faceName(std::string_view face) {
  if (face == "MS Sans Serif") {
    return L"Microsoft Sans Serif";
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
