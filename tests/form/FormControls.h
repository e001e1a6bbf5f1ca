// Helpers shared by the tests of the window descriptions.
#pragma once

#include "Form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zh958r::form::testing {

// The control of the main window named `name`; fails the test when there is none.
inline const Control& control(std::string_view name) {
  const Control* c = findControl(name);
  if (c == nullptr) {
    ADD_FAILURE() << "no control named " << name;
    static const Control none{};
    return none;
  }
  return *c;
}

// "Panel6", "Panel7", … "Panel19" for numbered("Panel", 6, 19).
inline std::vector<std::string> numbered(std::string_view prefix, int first, int last) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) {
    names.push_back(std::string(prefix) + std::to_string(i));
  }
  return names;
}

inline std::vector<std::string> controlNames() {
  std::vector<std::string> names;
  for (const Control& c : form1Controls()) {
    names.emplace_back(c.name);
  }
  return names;
}

} // namespace zh958r::form::testing
