// The questions put to a display before Qt is let at it. Both block until the display answers
// or fails; planStartup runs them on threads of their own, with a time limit.
#pragma once

#include "Startup.h"

namespace zh958r::qt {

// The X display by libxcb and one round trip; the Wayland display by one round trip of the core
// protocol on its socket, found as libwayland finds it.
DisplayProbes realProbes();

} // namespace zh958r::qt
