// Running a whole driver script on one calculator, apart from the process it runs in, so that
// the fuzzers can run scripts in-process as the driver does.
#pragma once

#include <iosfwd>

namespace zh958r::keys {

// Reads events from `script`, one a line, runs them on a calculator started with `separator`
// and writes the start state and one state line after each event to `states`. Returns 0 at the
// end of the script; 2 for a line that is not an event, with "line N: ..." written to
// `messages` and nothing after that line run; 1 when the engine or the form table lacks a
// control or handler the driver relies on. Throws what the engine throws outside a script line.
int runScript(std::istream& script, std::ostream& states, std::ostream& messages, char separator);

} // namespace zh958r::keys
