/*
 * Writes the calculator's state and the outcome of one event as a single JSON object on one line.
 * The registers and the other floating-point values go out as the hexadecimal digits of their
 * bits, so that lines can be compared exactly, with no rounding in between.
 */
#include "StateLine.h"

#include "Json.h"

#include <bit>
#include <cstdint>

namespace zh958r::keys {

namespace {

std::string bits(double value) {
  // 1.0 becomes "3ff0000000000000". Unlike decimal text, this tells 0.0 from -0.0 and can also
  // show infinities and NaNs.
  return hexDigits(std::bit_cast<std::uint64_t>(value), 16);
}

// Calls `value` once for each name, in table order, and writes the result as a string member.
template <typename Names, typename Value> std::string objectOf(const Names& names, Value value) {
  JsonObject object;
  for (const std::string_view name : names) {
    object.string(name, value(name));
  }
  return object.text();
}

} // namespace

std::string stateLine(std::string_view event, const Calculator& calc, const EventOutcome& outcome) {
  const State& s = calc.state();

  std::string registers = "[";
  for (const double value : s.registerFile) {
    // The text starts as a lone bracket, so only the elements after the first get a comma.
    registers += (registers.size() > 1 ? "," : "") + jsonQuoted(bits(value));
  }
  registers += "]";

  JsonObject line;
  line.string("event", event)
      .string("X", bits(s.X))
      .string("Y", bits(s.Y))
      .string("Z", bits(s.Z))
      .string("T", bits(s.T))
      .string("X1", bits(s.X1))
      .raw("registers", registers)
      .string("fractionWeight", bits(s.fractionWeight))
      .string("exponentValue", bits(s.exponentValue))
      .integer("exponentNegative", s.exponentNegative)
      .integer("exponentTextPos", s.exponentTextPos)
      .integer("keyTag", s.keyTag)
      .integer("entryState", s.entryState)
      .integer("prefixMode", s.prefixMode)
      .integer("markedParams", s.markedParams)
      .integer("olderMark", s.olderMark)
      .integer("newestMark", s.newestMark)
      .raw("lines", objectOf(displayLineNames, [&](std::string_view n) { return calc.text(n); }))
      .raw("panels", objectOf(valuePanelNames, [&](std::string_view n) { return calc.text(n); }))
      .raw("colours", objectOf(colouredControlNames,
                               [&](std::string_view n) { return hexDigits(calc.colour(n), 6); }))
      .string("focus", focusOwnerName(calc.focus()))
      .integer("angle", s.angleSwitchPosition)
      .boolean("pasteEnabled", calc.pasteEnabled());
  if (outcome.errorBox) {
    line.string("errorBox", *outcome.errorBox);
  } else {
    line.null("errorBox");
  }
  // The member is absent unless the event was a copy; null then means that the copy wrote nothing.
  if (outcome.copied) {
    if (outcome.clipboard) {
      line.string("clipboard", *outcome.clipboard);
    } else {
      line.null("clipboard");
    }
  }
  return line.text();
}

} // namespace zh958r::keys
