// The engine's click handlers by the names the form tables give them: one member for each name
// of clickHandlerNames, at its place, which the compiler checks.
#include "Calculator.h"

#include <iterator>

namespace zh958r {

namespace {

struct NamedHandler {
  ClickHandlerName name;
  ClickHandler handler;
};

constexpr NamedHandler clickHandlers[] = {
    {"Button1Click", &Calculator::Button1Click},   {"Button11Click", &Calculator::Button11Click},
    {"Button12Click", &Calculator::Button12Click}, {"Button13Click", &Calculator::Button13Click},
    {"BitBtn1Click", &Calculator::BitBtn1Click},   {"BitBtn2Click", &Calculator::BitBtn2Click},
    {"BitBtn3Click", &Calculator::BitBtn3Click},   {"BitBtn4Click", &Calculator::BitBtn4Click},
    {"BitBtn5Click", &Calculator::BitBtn5Click},   {"BitBtn6Click", &Calculator::BitBtn6Click},
    {"BitBtn7Click", &Calculator::BitBtn7Click},   {"BitBtn12Click", &Calculator::BitBtn12Click},
    {"Button23Click", &Calculator::Button23Click}, {"Panel6Click", &Calculator::Panel6Click},
    {"Panel21Click", &Calculator::Panel21Click},   {"Panel22Click", &Calculator::Panel22Click},
    {"Panel23Click", &Calculator::Panel23Click},   {"Panel24Click", &Calculator::Panel24Click},
    {"Label61Click", &Calculator::Label61Click},   {"Label62Click", &Calculator::Label62Click},
    {"Label63Click", &Calculator::Label63Click},   {"Label64Click", &Calculator::Label64Click},
    {"FormActivate", &Calculator::FormActivate},
};

// Every name has its handler, at the name's own place: a name added without its member, or
// one left out, stops the build here.
constexpr bool everyNameBoundInOrder() {
  if (std::size(clickHandlers) != ClickHandlerName::count - 1) {
    return false;
  }
  for (std::size_t i = 0; i < std::size(clickHandlers); ++i) {
    if (clickHandlers[i].name.index() != i + 1 || clickHandlers[i].handler == nullptr) {
      return false;
    }
  }
  return true;
}
static_assert(everyNameBoundInOrder(), "clickHandlers must bind every handler name, in order");

} // namespace

ClickHandler clickHandlerOf(ClickHandlerName name) {
  return name.empty() ? nullptr : clickHandlers[name.index() - 1].handler;
}

} // namespace zh958r
