#include "KeyCodes.h"

#include <Qt>

namespace zh958r::qt {

std::optional<std::uint8_t> windows1251Byte(int qtKey, const QString& text) {
  switch (qtKey) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return 13;
  case Qt::Key_Backspace:
    return 8;
  case Qt::Key_Escape:
    return 27;
  default:
    break;
  }
  if (text.size() != 1) {
    return std::nullopt;
  }
  const char16_t c = text.at(0).unicode();
  if (c < 0x80) {
    return static_cast<std::uint8_t>(c);
  }
  // А … я are one run in both Unicode and Windows-1251; Ё and ё stand apart.
  if (c >= u'А' && c <= u'я') {
    return static_cast<std::uint8_t>(0xC0 + (c - u'А'));
  }
  if (c == u'Ё') {
    return 0xA8;
  }
  if (c == u'ё') {
    return 0xB8;
  }
  return std::nullopt;
}

} // namespace zh958r::qt
