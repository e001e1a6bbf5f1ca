// Integral powers at extended precision, shared by the number conversions and the math library.
#pragma once

#include <cstdint>

namespace zh958r {

// base^n by repeated squaring, lowest bit first, each product rounded to extended precision.
long double repeatedSquaring(long double base, std::uint64_t n);

// 10^n by repeated squaring, and one division of 1 by the result for negative n.
long double integerPowerOfTen(long n);

} // namespace zh958r
