// The math functions: their error conditions, tested before each call, and their values.
//
// Every value taken from the math library is the true value of the function at its argument,
// correctly rounded to the extended format (64-bit significand, round to nearest, ties to even).
// MPFR computes it, at the extended format's precision and within its exponent range, the same
// on every platform the calculator is built for; the C libraries' own functions differ from one
// system to the next and miss the correctly rounded value now and then. The engine then goes on
// at extended precision and rounds to a double where it stores, as for any other formula.
#include "MathLibrary.h"

#include "PowerOfTen.h"

#include <mpfr.h>

#include <cfloat>
#include <cmath>

namespace zh958r {

namespace {

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381,
              "the engine computes in the x87 extended format");

constexpr double tiny = 0x1p-1026; // below it a power's base or exponent counts as zero

// The extended format's exponents in MPFR's terms (a significand in [1/2, 1)): the largest
// finite value lies just below 2^16384, the smallest normal one is 2^−16382 = 0.5·2^−16381, and
// the smallest subnormal one 2^−16445 = 0.5·2^−16444.
constexpr mpfr_exp_t extendedEmax = LDBL_MAX_EXP;                     // 16384
constexpr mpfr_exp_t extendedEmin = LDBL_MIN_EXP - LDBL_MANT_DIG + 1; // −16444

// For one computation, MPFR works within the extended format's exponent range, so that a result
// beyond it overflows and one in its subnormal range is rounded once to the subnormal's fewer
// bits (mpfr_subnormalize), exactly as the format would hold it. The results of this calculator
// stay far from both ends (between about 2^−1075 and 2^1024), but the conversion to long double
// is then exact whatever the value. MPFR's exponent range and flags are its own state (per
// thread in Debian's MPFR; process-wide in the Windows build's, whose configure cannot test for
// thread-local storage when cross-compiling, and the calculator computes on one thread): they
// are put back afterwards, so nothing of MPFR's state outlives a call.
class ExtendedFormat {
public:
  ExtendedFormat() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()), flags_(mpfr_flags_save()) {
    mpfr_set_emin(extendedEmin);
    mpfr_set_emax(extendedEmax);
  }
  ~ExtendedFormat() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
    mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
  }
  ExtendedFormat(const ExtendedFormat&) = delete;
  ExtendedFormat& operator=(const ExtendedFormat&) = delete;

private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
  mpfr_flags_t flags_;
};

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// f(x), the true value correctly rounded to the extended format. x is a double or an extended
// value, so it converts exactly; the two variables live on the stack, for this call only.
long double correctlyRounded(MpfrFunction f, long double x) {
  const ExtendedFormat format;
  MPFR_DECL_INIT(argument, LDBL_MANT_DIG);
  MPFR_DECL_INIT(result, LDBL_MANT_DIG);
  mpfr_set_ld(argument, x, MPFR_RNDN);
  const int inexact = f(result, argument, MPFR_RNDN);
  mpfr_subnormalize(result, inexact, MPFR_RNDN);
  return mpfr_get_ld(result, MPFR_RNDN);
}

MathCall ok(long double value) {
  return {value, false};
}
// The argument is outside the function's domain or at a singularity, or the result lies beyond
// the extended range, or the argument is too large for a periodic function.
MathCall fail() {
  return {0.0L, true};
}

bool zeroOrSubnormal(double x) {
  return std::fabs(x) < DBL_MIN;
}

// A logarithm fails at zero, its singularity (−0 included), and for every negative argument.
bool outsideLogarithmDomain(double x) {
  return x <= 0.0;
}

MathCall periodic(double x, MpfrFunction f) {
  if (std::fabs(x) >= 0x1p53) {
    return fail();
  }
  return ok(correctlyRounded(f, x));
}

// e^(e·ln b) for b > 0, failing where the result leaves the double range by far. ln b is the
// correctly rounded extended logarithm of the double b, the product e·ln b is rounded to
// extended precision, and e^v is the correctly rounded extended exponential of that extended v.
MathCall generalPower(double base, double exponent) {
  const long double v = static_cast<long double>(exponent) * correctlyRounded(mpfr_log, base);
  if (std::fabs(v) >= 709.78125L) {
    return fail();
  }
  return ok(correctlyRounded(mpfr_exp, v));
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
  return outsideLogarithmDomain(x) ? fail() : ok(correctlyRounded(mpfr_log10, x));
}

MathCall mathLog(double x) {
  return outsideLogarithmDomain(x) ? fail() : ok(correctlyRounded(mpfr_log, x));
}

MathCall mathExp(double x) {
  // An overflow from the first bound on, an underflow from the second.
  if (x >= 709.7822265625 || x <= -708.39599609375) {
    return fail();
  }
  return ok(correctlyRounded(mpfr_exp, x));
}

MathCall mathSin(double x) {
  return periodic(x, mpfr_sin);
}
MathCall mathCos(double x) {
  return periodic(x, mpfr_cos);
}
MathCall mathTan(double x) {
  return periodic(x, mpfr_tan);
}

MathCall mathAsin(double x) {
  return std::fabs(x) > 1.0 ? fail() : ok(correctlyRounded(mpfr_asin, x));
}

MathCall mathAcos(double x) {
  return std::fabs(x) > 1.0 ? fail() : ok(correctlyRounded(mpfr_acos, x));
}

MathCall mathAtan(double x) {
  return ok(correctlyRounded(mpfr_atan, x));
}

MathCall mathSqrt(double x) {
  // −0 is not below zero: its root is −0.
  return x < 0.0 ? fail() : ok(correctlyRounded(mpfr_sqrt, x));
}

MathCall mathPow(double base, double exponent) {
  if (zeroOrSubnormal(base)) {
    return exponent >= tiny ? ok(0.0L) : fail();
  }
  if (zeroOrSubnormal(exponent)) {
    return ok(1.0L);
  }
  const double magnitude = std::fabs(exponent);
  const bool whole = magnitude < 0x1p63 && std::trunc(exponent) == exponent;
  if (!whole) {
    return base < 0.0 ? fail() : generalPower(base, exponent);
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

// From 256 on: ln 10 correctly rounded to extended, n·ln 10 rounded to extended, and e to that
// power correctly rounded to extended.
MathCall entryPowerOfTen(double n) {
  if (n >= 309.0) {
    return fail();
  }
  if (n <= -309.0) {
    return fail();
  }
  if (std::fabs(n) < 256.0) {
    return ok(integerPowerOfTen(static_cast<long>(n)));
  }
  const long double ln10 = correctlyRounded(mpfr_log, 10.0L);
  return ok(correctlyRounded(mpfr_exp, static_cast<long double>(n) * ln10));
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
