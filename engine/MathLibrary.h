// The math functions the calculator calls, with the error conditions it relies on.
//
// Each function checks its argument before computing, as a math library with an error hook
// would: a call outside the function's range reports an error instead of a value, and the
// calculator then shows "Error" and takes the function's first argument as its result.
//
// A value is the true value of the function at its double argument, correctly rounded to the
// extended format (64-bit significand, round to nearest): the same bits on every platform. The
// library behind this interface (MPFR) is the implementation's own; no caller sees it.
#pragma once

#include <cstdint>

namespace zh958r {

// A function's value at extended precision, or the error it reported.
struct MathCall {
  long double value = 0.0L;
  bool failed = false;
};

MathCall mathLog10(double x);
MathCall mathLog(double x);
MathCall mathExp(double x);
MathCall mathSin(double x);
MathCall mathCos(double x);
MathCall mathTan(double x);
MathCall mathAsin(double x);
MathCall mathAcos(double x);
MathCall mathAtan(double x);
MathCall mathSqrt(double x);

// base^exponent, the true power correctly rounded to extended, where the power can be formed: a
// zero base takes only exponents of at least 2^−1026; a zero or subnormal exponent gives 1; a
// negative base takes only whole exponents below 2^63. A whole exponent below 4096 whose power
// stays well inside the extended range gives its power whatever its size (beyond the double
// range it fails only where it is stored); any other power fails where v = e·ln |b| (ln |b|
// correctly rounded to extended, the product rounded to extended) reaches ±709.78125.
MathCall mathPow(double base, double exponent);

// 10^n for the exponent typed in number entry (n whole), the true power correctly rounded to
// extended: an overflow error from 309 and an underflow error from −309.
MathCall entryPowerOfTen(double n);

// Makes the x87 unit compute with the full 64-bit significand, rounding to nearest, all
// exceptions masked (the calculator checks its results itself). Some platforms start threads
// with a 53-bit precision control.
void useExtendedPrecision();

} // namespace zh958r
