// What must hold after every event a fuzzer gives the calculator, whatever came before. A
// breach ends the process with a message, so that libFuzzer keeps the input that caused it.
#pragma once

#include "Calculator.h"

#include <exception>
#include <memory>
#include <string_view>

namespace zh958r::fuzz {

// Whether `text` is well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing beyond U+10FFFF.
bool validUtf8(std::string_view text);

// Whether the number text `text` stands for a magnitude beyond the largest double, as the text
// of the largest doubles does: their fifteen digits round up past it, so they cannot be read
// back.
bool beyondDoubleRange(std::string_view text, char decimalSeparator);

// Prints `what` to standard error and aborts.
[[noreturn]] void fail(std::string_view what);

// A calculator as the program has it after its first display: constructed, shown, activated.
std::unique_ptr<Calculator> startedCalculator(char decimalSeparator);

// No stored value is infinite or not a number, every display line and panel text is UTF-8, each
// value panel shows its register (written with the calculator's `decimalSeparator`), and the
// prefix, entry state and angle factor hold values they can hold.
void checkState(const Calculator& calc, char decimalSeparator, std::string_view event);

// Runs one event handler; true when the overflow failure left it. Only that failure may leave
// a handler, and it carries the message the error box shows; anything else is a fault.
template <typename Handler> bool runHandler(std::string_view event, Handler handler) {
  try {
    handler();
  } catch (const EOverflow& e) {
    if (std::string_view(e.what()) != "Floating point overflow") {
      fail("an overflow with a wrong message escaped");
    }
    return true;
  } catch (const std::exception& e) {
    fail(std::string("an exception escaped ") + std::string(event) + ": " + e.what());
  } catch (...) {
    fail("an unknown exception escaped " + std::string(event));
  }
  return false;
}

} // namespace zh958r::fuzz
