// Prints what a screen reader should find for each control the form describes, one JSON object
// a line, so that the AT-SPI test checks the running window against the form table itself.
// With --tab-order: the controls Tab visits, in order, each with its name.
#include "Form.h"
#include "ScreenReader.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
    }
    out += c;
  }
  return out + "\"";
}

std::string_view roleName(zh958r::form::Role role) {
  using zh958r::form::Role;
  switch (role) {
  case Role::PushButton:
    return "PushButton";
  case Role::ToggleButton:
    return "ToggleButton";
  case Role::CheckBox:
    return "CheckBox";
  case Role::Slider:
    return "Slider";
  case Role::Text:
    return "Text";
  case Role::StaticText:
    return "StaticText";
  case Role::Grouping:
    break;
  }
  return "Grouping";
}

} // namespace

int main(int argc, char** argv) {
  using namespace zh958r::form;
  if (argc > 1 && std::string_view(argv[1]) == "--tab-order") {
    for (std::string_view name : tabOrder()) {
      std::printf("{\"control\": %s, \"name\": %s}\n", quoted(name).c_str(),
                  quoted(findControl(name)->accessibleName).c_str());
    }
    return 0;
  }
  for (const AccessibleInfo& info : accessibleInfos()) {
    const Control* c = findControl(info.control);
    std::string captions;
    for (std::string_view caption : info.captions) {
      captions += (captions.empty() ? "" : ",") + quoted(findControl(caption)->accessibleName);
    }
    std::printf("{\"control\": %s, \"name\": %s, \"description\": %s, \"shortcut\": %s, "
                "\"captions\": [%s], \"role\": %s, \"action\": %s}\n",
                quoted(info.control).c_str(), quoted(c->accessibleName).c_str(),
                quoted(accessibleDescription(info.control)).c_str(), quoted(info.shortcut).c_str(),
                captions.c_str(), quoted(roleName(accessibleRole(*c))).c_str(),
                offersDefaultAction(*c) ? "true" : "false");
  }
  return 0;
}
