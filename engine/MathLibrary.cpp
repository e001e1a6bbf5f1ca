#include "MathLibrary.h"

#include "PowerOfTen.h"

#include <cfloat>
#include <cmath>

namespace zh958r {

namespace {

constexpr double tiny = 0x1p-1026; // below it a power's base or exponent counts as zero

MathCall ok(long double value) {
  return {value, false, MathErrorKind::Domain};
}
MathCall fail(MathErrorKind kind) {
  return {0.0L, true, kind};
}

bool zeroOrSubnormal(double x) {
  return std::fabs(x) < DBL_MIN;
}

// A logarithm's argument: zero is a singularity, every negative value outside the domain.
MathCall logarithmArgument(double x) {
  if (x == 0.0) {
    return fail(MathErrorKind::Singularity);
  }
  if (x < 0.0) {
    return fail(MathErrorKind::Domain);
  }
  return ok(0.0L);
}

MathCall periodic(double x, double (*f)(double)) {
  if (std::fabs(x) >= 0x1p53) {
    return fail(MathErrorKind::TotalLoss);
  }
  return ok(f(x));
}

// e^(e·ln b) for b > 0, failing where the result leaves the double range by far.
MathCall generalPower(double base, double exponent) {
  const long double v =
      static_cast<long double>(exponent) * std::log(static_cast<long double>(base));
  if (std::fabs(v) >= 709.78125L) {
    return fail(v > 0 ? MathErrorKind::Overflow : MathErrorKind::Underflow);
  }
  return ok(std::exp(v));
}

// Whether repeated squaring of `base` to the whole power `n` (1 ≤ n < 4096) stays well inside
// the extended range: with |base| = 2^E·(1 + f), 16·E + ⌊16·f⌋ must lie in ±2^(13 − ⌊log2 n⌋).
bool squaringStaysInRange(double base, double n) {
  int binaryExponent = 0;
  const double mantissa = std::frexp(std::fabs(base), &binaryExponent); // in [0.5, 1)
  const int E = binaryExponent - 1;
  const int m = static_cast<int>(std::floor(16.0 * (2.0 * mantissa - 1.0)));
  const int k = std::ilogb(n);
  const long limit = 1L << (13 - k);
  const long scaled = 16L * E + m;
  return -limit <= scaled && scaled < limit;
}

} // namespace

MathCall mathLog10(double x) {
  MathCall c = logarithmArgument(x);
  return c.failed ? c : ok(std::log10(x));
}

MathCall mathLog(double x) {
  MathCall c = logarithmArgument(x);
  return c.failed ? c : ok(std::log(x));
}

MathCall mathExp(double x) {
  if (x >= 709.7822265625) {
    return fail(MathErrorKind::Overflow);
  }
  if (x <= -708.39599609375) {
    return fail(MathErrorKind::Underflow);
  }
  return ok(std::exp(x));
}

MathCall mathSin(double x) {
  return periodic(x, [](double v) { return std::sin(v); });
}
MathCall mathCos(double x) {
  return periodic(x, [](double v) { return std::cos(v); });
}
MathCall mathTan(double x) {
  return periodic(x, [](double v) { return std::tan(v); });
}

MathCall mathAsin(double x) {
  return std::fabs(x) > 1.0 ? fail(MathErrorKind::Domain) : ok(std::asin(x));
}

MathCall mathAcos(double x) {
  return std::fabs(x) > 1.0 ? fail(MathErrorKind::Domain) : ok(std::acos(x));
}

MathCall mathAtan(double x) {
  return ok(std::atan(x));
}

MathCall mathSqrt(double x) {
  // −0 is not below zero: its root is −0.
  return x < 0.0 ? fail(MathErrorKind::Domain) : ok(std::sqrt(x));
}

MathCall mathPow(double base, double exponent) {
  if (zeroOrSubnormal(base)) {
    return exponent >= tiny ? ok(0.0L) : fail(MathErrorKind::Domain);
  }
  if (zeroOrSubnormal(exponent)) {
    return ok(1.0L);
  }
  const double magnitude = std::fabs(exponent);
  const bool whole = magnitude < 0x1p63 && std::trunc(exponent) == exponent;
  if (!whole) {
    return base < 0.0 ? fail(MathErrorKind::Domain) : generalPower(base, exponent);
  }
  if (magnitude < 4096.0 && squaringStaysInRange(base, magnitude)) {
    long double r = repeatedSquaring(base, static_cast<std::uint64_t>(magnitude));
    return ok(exponent < 0.0 ? 1.0L / r : r);
  }
  MathCall c = generalPower(std::fabs(base), exponent);
  if (!c.failed && base < 0.0 && std::fmod(magnitude, 2.0) == 1.0) {
    c.value = -c.value;
  }
  return c;
}

MathCall entryPowerOfTen(double n) {
  if (n >= 309.0) {
    return fail(MathErrorKind::Overflow);
  }
  if (n <= -309.0) {
    return fail(MathErrorKind::Underflow);
  }
  if (std::fabs(n) < 256.0) {
    return ok(integerPowerOfTen(static_cast<long>(n)));
  }
  return ok(std::exp(static_cast<long double>(n) * std::log(10.0L)));
}

long double repeatedSquaring(long double base, std::uint64_t n) {
  long double result = 1.0L;
  while (n != 0) {
    if (n & 1u) {
      result *= base;
    }
    n >>= 1;
    if (n != 0) {
      base *= base;
    }
  }
  return result;
}

long double integerPowerOfTen(long n) {
  const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : n;
  const long double p = repeatedSquaring(10.0L, magnitude);
  return n < 0 ? 1.0L / p : p;
}

void useExtendedPrecision() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  const unsigned short controlWord = 0x037F;
  __asm__ volatile("fldcw %0" : : "m"(controlWord));
#endif
}

} // namespace zh958r
