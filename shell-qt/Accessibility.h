// What the Qt window tells a screen reader beyond the widgets' names: each key's description
// and keyboard key, and the F captions as the labels of their keys. The keyboard field, which
// speaks the results, is KeyboardField.h.
#pragma once

#include <future>
#include <string_view>

class QWidget;

namespace zh958r::qt {

// Installs the accessible interfaces of the keys; once per process, before the first key.
void installKeyAccessibility();

// Gives the widget of control `name` its description from the form table, if it has one.
void describe(QWidget& widget, std::string_view name);

// Connects to the session bus now, on a thread of its own, on the platforms where Qt reaches a
// screen reader over it (X11 and Wayland, through AT-SPI): Qt makes its bridge to the screen
// reader with the first accessible name a widget is given, and the bridge waits for that
// connection. In a session without a bus address libdbus first starts dbus-launch to find one,
// several milliseconds that the window spends meanwhile on work that names nothing. The result
// is ready once the connection is made or has failed; it is not valid where nothing was started.
std::future<void> sessionBusMeanwhile();

} // namespace zh958r::qt
