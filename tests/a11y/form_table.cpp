// Prints what a screen reader should find for each control the form describes, one JSON object
// a line, so that the AT-SPI test checks the running window against the form table itself.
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

} // namespace

int main() {
  using namespace zh958r::form;
  for (const AccessibleInfo& info : accessibleInfos()) {
    const Control* c = findControl(info.control);
    std::string captions;
    for (std::string_view caption : info.captions) {
      captions += (captions.empty() ? "" : ",") + quoted(findControl(caption)->accessibleName);
    }
    std::printf("{\"control\": %s, \"name\": %s, \"description\": %s, \"shortcut\": %s, "
                "\"captions\": [%s]}\n",
                quoted(info.control).c_str(), quoted(c->accessibleName).c_str(),
                quoted(accessibleDescription(info.control)).c_str(), quoted(info.shortcut).c_str(),
                captions.c_str());
  }
  return 0;
}
