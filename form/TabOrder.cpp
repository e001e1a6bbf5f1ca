#include "TabOrder.h"

#include "ScreenReader.h"

#include <algorithm>

namespace zh958r::form {

std::string_view nextInTabOrder(std::string_view control, bool backwards) {
  const auto order = tabOrder();
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  const auto at = std::find(order.begin(), order.end(), control) - order.begin();
  // A control outside the order stands where the keyboard field does.
  const std::ptrdiff_t from = at == n ? 0 : at;
  return order[static_cast<std::size_t>((from + (backwards ? n - 1 : 1)) % n)];
}

} // namespace zh958r::form
