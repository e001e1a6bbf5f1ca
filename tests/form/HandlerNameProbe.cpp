// Compiled, never run, by the test EngineBinding.HandlerNamesAreCheckedWhenCompiled: form rows
// and a menu comparison naming the handlers that PROBE selects. Case 0 names handlers that
// exist and must compile; every other case names one that does not and must not compile.
#include "Form.h"

namespace probe {

using namespace zh958r::form;

constexpr Control key(ClickHandlerName onClick) {
  Control c{};
  c.kind = Kind::Button;
  c.name = "Button99";
  c.onClick = onClick;
  return c;
}

#if PROBE == 0
constexpr Control row = key("Button1Click");
constexpr MenuItem item{"N99", "", "Пункт", true, false, "N10Click"};
static_assert(row.onClick == "Button1Click" && item.onClick == "N10Click");
static_assert(key("").onClick.empty());
#elif PROBE == 1
constexpr Control row = key("Button2Click"); // digit keys share Button1Click
#elif PROBE == 2
constexpr Control row = key("button1click"); // names are exact
#elif PROBE == 3
constexpr Control row = key("N4Click"); // a menu handler is no click handler
#elif PROBE == 4
constexpr MenuItem item{"N99", "", "Пункт", true, false, "N9Click"};
#elif PROBE == 5
constexpr MenuItem item{"N99", "", "Пункт", true, false, "N4Click"};
static_assert(!(item.onClick == "N11Click")); // the controller's comparisons are checked too
#endif

} // namespace probe
