// A window of a fixed size is never maximised. Window managers on X11 offer no maximise button
// for one, but the title bar Qt draws itself on Wayland has one that cannot be taken away; a
// click on it is taken back at once, so that the compositor never configures the window
// maximised, and a maximised state that comes all the same is undone.
#pragma once

class QWidget;

namespace zh958r::qt {

void refuseMaximising(QWidget& window);

} // namespace zh958r::qt
