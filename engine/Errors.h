// The failures the engine raises. Calculation errors are not among them: they become error
// words in the X line. Only a floating-point overflow leaves an operation early; the window
// catches it around every event handler and shows its message in the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace zh958r {

// A floating-point failure that ends the event handler where it stands.
class EMathError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A result beyond the largest double: it was not stored.
class EOverflow : public EMathError {
public:
  EOverflow() : EMathError("Floating point overflow") {}
};

// A text that ParseNumber does not accept as a number.
class EConvertError : public std::runtime_error {
public:
  explicit EConvertError(const std::string& text)
      : std::runtime_error("'" + text + "' is not a valid floating point value") {}
};

// The text of the error box for an escaped failure: its message and a full stop, always.
inline std::string errorBoxText(const std::string& message) {
  return message + ".";
}

} // namespace zh958r
