/*
 * Matches the key code first and the text second, so Enter, Backspace and Esc give fixed
 * characters whatever text they carry.
 */
#include "KeyCodes.h"

#include <QList>
#include <Qt>

namespace zh958r::qt {

std::optional<char32_t> typedCharacter(int qtKey, const QString& text) {
  switch (qtKey) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return U'\r';
  case Qt::Key_Backspace:
    return U'\b';
  case Qt::Key_Escape:
    return U'\x1b';
  default:
    break;
  }
  // Counted in code points: a surrogate pair is one character here, though text.size() would be 2.
  const QList<uint> characters = text.toUcs4();
  if (characters.size() != 1) {
    return std::nullopt;
  }
  return static_cast<char32_t>(characters.front());
}

} // namespace zh958r::qt
