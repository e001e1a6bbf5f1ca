// The style of the program's windows: the application's own, except that the stock icon of
// the menu bar's overflow button is read only when it is first drawn. The menu bar asks for it
// when it is built, and it is the first image file a Qt program reads: reading it loads every
// image format plugin Qt has, some 4 ms of start-up and their libraries' memory, for a button
// that never shows in a window as narrow as this one with two menus.
#pragma once

namespace zh958r::qt {

// Makes the application's style the one above, unless it is already; call it before the
// first menu bar is built.
void useDeferredIconStyle();

} // namespace zh958r::qt
