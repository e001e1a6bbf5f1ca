// Where a value computed at extended precision is stored: rounded to a double, once.
#pragma once

#include "Errors.h"

#include <cmath>

namespace zh958r {

// The value rounded to the double it is stored as. A value beyond the double range throws
// EOverflow instead, before the caller has stored anything: the operation is refused whole.
inline double roundedOrOverflow(long double value) {
  const double rounded = static_cast<double>(value);
  if (std::isinf(rounded)) {
    throw EOverflow();
  }
  return rounded;
}

} // namespace zh958r
