// The engine's click handlers by name, for windows that bind their controls from a table.
#include "Calculator.h"

namespace zh958r {

namespace {

struct NamedHandler {
  std::string_view name;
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

} // namespace

ClickHandler clickHandlerNamed(std::string_view handlerName) {
  for (const NamedHandler& h : clickHandlers) {
    if (h.name == handlerName) {
      return h.handler;
    }
  }
  return nullptr;
}

} // namespace zh958r
