// Where a window opens the first time it is shown.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zh958r::qt {

// The top left corner that centres a window of `frameSize` (frame included) on `screen`:
// (screen − window) / 2 in whole pixels, truncated, and never left of or above the screen.
QPoint centredPosition(QRect screen, QSize frameSize);

// Moves `window` to that position on its screen, using its frame as far as it is known.
void centreOnScreen(QWidget& window);

// For the first display of `window`: centres it now, by the size it has without a frame, and
// under X11 once more when the window manager has framed and mapped it, since only then is the
// frame's size known. Nothing polls in between: the window's X events say when.
void centreOnFirstDisplay(QWidget& window);

} // namespace zh958r::qt
