// What the Qt window tells a screen reader beyond the widgets' names: each key's description
// and keyboard key, and the F captions as the labels of their keys. The keyboard field, which
// speaks the results, is KeyboardField.h.
#pragma once

#include "Calculator.h"
#include "ScreenReader.h"

#include <future>
#include <string_view>
#include <vector>

class QWidget;

namespace zh958r::qt {

// Installs the accessible interfaces of the keys and of the angle switch; once per process,
// before the first key.
void installKeyAccessibility();

// The states a screen reader hears of the controls that have them (F and П pending, the
// parameters' marks), as the form tables read them from the calculator's state: after each
// event the window tells the screen reader of every one that has changed, whatever changed it.
class HeardStates {
public:
  // `state` is the calculator's; it outlives this.
  explicit HeardStates(const State& state);
  // `widget` shows `control`; watched only when the control has such states.
  void watch(QWidget& widget, const form::Control& control);
  void announceChanges();

private:
  struct Watched {
    QWidget* widget;
    const form::Control* control;
    form::AccessibleState heard;
  };
  const State& state_;
  std::vector<Watched> watched_;
};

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
