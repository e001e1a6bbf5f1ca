#include "TabOrder.h"

#include <algorithm>
#include <iterator>

namespace zh958r::form {

namespace {

constexpr std::string_view order[] = {
    "Edit1",
    // The top row.
    "BitBtn12", "Button23", "TrackBar1",
    // The grid.
    "Button7", "Button8", "Button9", "BitBtn2", "BitBtn3", //
    "Button4", "Button5", "Button6", "BitBtn4", "BitBtn5", //
    "Button1", "Button2", "Button3", "BitBtn6", "BitBtn7", //
    "Button10", "Button11", "Button12", "Button13", "BitBtn1",
    // The register panels, d at the top.
    "Panel19", "Panel18", "Panel17", "Panel16", "Panel15", "Panel14", "Panel13", "Panel12",
    "Panel11", "Panel10", "Panel9", "Panel8", "Panel7", "Panel6",
    // The parameters f, C, L and R.
    "Label64", "Panel24", "Label63", "Panel23", "Label62", "Panel22", "Label61", "Panel21"};

} // namespace

std::span<const std::string_view> tabOrder() {
  return order;
}

std::string_view nextInTabOrder(std::string_view control, bool backwards) {
  const auto n = static_cast<std::ptrdiff_t>(std::size(order));
  const auto at = std::find(std::begin(order), std::end(order), control) - std::begin(order);
  // A control outside the order stands where the keyboard field does.
  const std::ptrdiff_t from = at == n ? 0 : at;
  return order[static_cast<std::size_t>((from + (backwards ? n - 1 : 1)) % n)];
}

} // namespace zh958r::form
