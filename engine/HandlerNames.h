// The handlers that the rows of the form tables name, as names the compiler checks: a row that
// names a handler which does not exist does not compile. Standard C++ only, like the control
// names, so that the toolkit-free tables can hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace zh958r {

// One of the names listed in `Names` (whose first entry is "", no handler), known by its place
// there. It is made from a name only at compile time; a name that is not listed is not a
// constant, and the table row or comparison that writes it fails to compile.
template <const auto& Names> class HandlerName {
public:
  static constexpr std::size_t count = std::size(Names);

  constexpr HandlerName() = default; // no handler
  consteval HandlerName(std::string_view name) : index_(indexOf(name)) {}
  consteval HandlerName(const char* name) : HandlerName(std::string_view(name)) {}

  constexpr bool empty() const { return index_ == 0; }
  constexpr std::string_view name() const { return Names[index_]; }
  // The place in `Names`: 0 for no handler, 1 … count − 1 for the handlers.
  constexpr std::size_t index() const { return index_; }

  friend constexpr bool operator==(HandlerName, HandlerName) = default;

private:
  static consteval std::uint8_t indexOf(std::string_view name) {
    for (std::size_t i = 0; i < count; ++i) {
      if (Names[i] == name) {
        return static_cast<std::uint8_t>(i);
      }
    }
    throw "no handler of this name"; // at compile time: the name's row does not compile
  }
  static_assert(count < 256);

  std::uint8_t index_ = 0;
};

// The engine's handlers of a click on a control (Calculator.h), each bound to its member in
// Handlers.cpp, in this order.
inline constexpr std::string_view clickHandlerNames[] = {
    "",
    "Button1Click",
    "Button11Click",
    "Button12Click",
    "Button13Click",
    "BitBtn1Click",
    "BitBtn2Click",
    "BitBtn3Click",
    "BitBtn4Click",
    "BitBtn5Click",
    "BitBtn6Click",
    "BitBtn7Click",
    "BitBtn12Click",
    "Button23Click",
    "Panel6Click",
    "Panel21Click",
    "Panel22Click",
    "Panel23Click",
    "Panel24Click",
    "Label61Click",
    "Label62Click",
    "Label63Click",
    "Label64Click",
    "FormActivate",
};
using ClickHandlerName = HandlerName<clickHandlerNames>;

} // namespace zh958r
