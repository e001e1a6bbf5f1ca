// Qt gives up with a fatal message, and then aborts, when none of the platform plugins it tries
// starts. While the application object is built, this catches that message and ends the program
// with its own line instead; Qt's other messages of that time are held and passed on afterwards.
#pragma once

#include <string>

namespace zh958r::qt {

class PlatformGuard {
public:
  // `failure` is the line to print if Qt gives up.
  explicit PlatformGuard(std::string failure);
  ~PlatformGuard();
  PlatformGuard(const PlatformGuard&) = delete;
  PlatformGuard& operator=(const PlatformGuard&) = delete;

  // Qt has started: its messages go out as usual again, those held first.
  void release();

private:
  bool active_ = true;
};

} // namespace zh958r::qt
