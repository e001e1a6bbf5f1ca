// The math functions: their error conditions, tested before each call, and their values.
//
// Every value taken from the math library is the true value of the function at its argument,
// correctly rounded to the extended format (64-bit significand, round to nearest, ties to even).
// MPFR computes it, at the extended format's precision and within its exponent range, the same
// on every platform the calculator is built for; the C libraries' own functions differ from one
// system to the next and miss the correctly rounded value now and then. The engine then goes on
// at extended precision and rounds to a double where it stores, as for any other formula.
#include "MathLibrary.h"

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

// base^exponent, the true power of the two doubles correctly rounded to the extended format,
// with the sign of a negative base raised to a whole exponent. Only called where the power lies
// well inside the extended range.
long double correctlyRoundedPower(double base, double exponent) {
  const ExtendedFormat format;
  MPFR_DECL_INIT(b, DBL_MANT_DIG);
  MPFR_DECL_INIT(e, DBL_MANT_DIG);
  MPFR_DECL_INIT(result, LDBL_MANT_DIG);
  mpfr_set_d(b, base, MPFR_RNDN);
  mpfr_set_d(e, exponent, MPFR_RNDN);
  const int inexact = mpfr_pow(result, b, e, MPFR_RNDN);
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

// The general rule: v = e·ln |b| decides whether the power can be formed, with ln |b| the
// correctly rounded extended logarithm of the double |b| and the product rounded to extended
// precision; where |v| reaches the limit the power fails (an overflow for v > 0, an underflow for
// v < 0), otherwise it is the true power. A negative base comes here only with a whole exponent.
MathCall generalPower(double base, double exponent) {
  const long double v =
      static_cast<long double>(exponent) * correctlyRounded(mpfr_log, std::fabs(base));
  if (std::fabs(v) >= 709.78125L) {
    return fail();
  }
  return ok(correctlyRoundedPower(base, exponent));
}

// Whether a whole power n (1 ≤ n < 4096) of `base` is one that needs no test of its size: with
// |base| = 2^E·(1 + f), 16·E + ⌊16·f⌋ must lie in ±2^(13 − ⌊log2 n⌋). Such a power lies well
// inside the extended range, however far beyond the double range (1,2^4000).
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
  // Only a zero base: a subnormal one is a number like any other, with its true powers.
  if (base == 0.0) {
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
    return ok(correctlyRoundedPower(base, exponent));
  }
  return generalPower(base, exponent);
}

// 10^n for a whole n, the true power correctly rounded to extended; out of range from ±309 on.
MathCall entryPowerOfTen(double n) {
  if (n >= 309.0) {
    return fail();
  }
  if (n <= -309.0) {
    return fail();
  }
  return ok(correctlyRoundedPower(10.0, n));
}

void useExtendedPrecision() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  const unsigned short controlWord = 0x037F;
  __asm__ volatile("fldcw %0" : : "m"(controlWord));
#endif
}

} // namespace zh958r
