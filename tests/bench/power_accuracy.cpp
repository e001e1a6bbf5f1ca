// How many powers are correctly rounded, measured over random arguments: 10ˣ, 2ˣ and yˣ as the
// math library forms them (mathPow), against the true power computed by MPFR at 256 bits.
// For each function it prints how many arguments gave a value, how many of those values are
// the true power correctly rounded to extended, and how many give X the correctly rounded double;
// an X that is not lies where the extended value falls exactly midway between two doubles
// (rounded to even, as every stored value is), counted apart. A measurement, not a test:
//   build/tests/bench/power_accuracy [N]     (N arguments of each, 100000 by default)
#include "MathLibrary.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

using zh958r::MathCall;

constexpr mpfr_prec_t referenceBits = 256;

struct Tally {
  long values = 0, errors = 0, extendedCorrect = 0, doubleCorrect = 0, doubleTies = 0;
  double worstUlps = 0; // of X against the true power, in units of the double's last place
};

// The true power rounded once to `bits` (53 or 64), with the double's subnormals for 53.
long double rounded(const mpfr_t truePower, mpfr_prec_t bits) {
  const mpfr_exp_t emin = mpfr_get_emin();
  const mpfr_exp_t emax = mpfr_get_emax();
  if (bits == 53) {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
  }
  mpfr_t r;
  mpfr_init2(r, bits);
  const int inexact = mpfr_check_range(r, mpfr_set(r, truePower, MPFR_RNDN), MPFR_RNDN);
  if (bits == 53) {
    mpfr_subnormalize(r, inexact, MPFR_RNDN);
  }
  const long double value = mpfr_get_ld(r, MPFR_RNDN);
  mpfr_clear(r);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return value;
}

bool sameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;
}

void measure(Tally& t, double base, double exponent) {
  const MathCall call = zh958r::mathPow(base, exponent);
  if (call.failed) {
    ++t.errors;
    return;
  }
  ++t.values;
  mpfr_t b, e, p;
  mpfr_inits2(referenceBits, b, e, p, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(b, base, MPFR_RNDN);
  mpfr_set_d(e, exponent, MPFR_RNDN);
  mpfr_pow(p, b, e, MPFR_RNDN);
  if (sameBits(rounded(p, 64), call.value)) {
    ++t.extendedCorrect;
  }
  const double x = static_cast<double>(call.value);
  if (!std::isinf(x)) {
    const double nearest = static_cast<double>(rounded(p, 53));
    if (x == nearest) {
      ++t.doubleCorrect;
    } else {
      const long double down = std::nextafter(x, -INFINITY);
      const long double up = std::nextafter(x, INFINITY);
      if (call.value == (x + down) / 2 || call.value == (x + up) / 2) {
        ++t.doubleTies;
      }
    }
    int exponentOfX = 0;
    std::frexp(nearest, &exponentOfX);
    mpfr_t error;
    mpfr_init2(error, referenceBits);
    mpfr_set_d(error, x, MPFR_RNDN);
    mpfr_sub(error, error, p, MPFR_RNDN);
    mpfr_mul_2si(error, error, -std::max(exponentOfX - 53, -1074), MPFR_RNDN);
    t.worstUlps = std::max(t.worstUlps, std::fabs(mpfr_get_d(error, MPFR_RNDN)));
    mpfr_clear(error);
  }
  mpfr_clears(b, e, p, static_cast<mpfr_ptr>(nullptr));
}

void report(const char* function, const Tally& t) {
  std::printf("%-4s %ld values (%ld errors): %ld correctly rounded to extended; X the correctly "
              "rounded double %ld times, %ld others at a tie of two doubles; worst X %.3f ulp\n",
              function, t.values, t.errors, t.extendedCorrect, t.doubleCorrect, t.doubleTies,
              t.worstUlps);
}

} // namespace

int main(int argc, char** argv) {
  const long n = argc > 1 ? std::atol(argv[1]) : 100000;
  zh958r::useExtendedPrecision();
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> unit(0, 1);
  Tally ten, two, power;
  for (long i = 0; i < n; ++i) {
    // A quarter of the exponents of 10ˣ and 2ˣ whole, over their whole range.
    const double x = -308.25 + 616.5 * unit(random);
    measure(ten, 10.0, i % 4 == 0 ? std::round(x) : x);
    const double z = -1023.99 + 2047.98 * unit(random);
    measure(two, 2.0, i % 4 == 0 ? std::round(z) : z);
    // yˣ: |y| from e^−690 to e^690, x within the range of e^v; half whole, half of those with a
    // negative base.
    const double logOfBase = -690 + 1380 * unit(random);
    double y = std::abs(logOfBase) < 1e-3 ? 1.0 + (unit(random) - 0.5) * 0.01 : std::exp(logOfBase);
    const double range = std::min(5000.0, 700.0 / std::fabs(std::log(y)));
    double e = (2 * unit(random) - 1) * range;
    if (i % 2 == 0) {
      e = std::round(e);
      if (unit(random) < 0.5) {
        y = -y;
      }
    }
    measure(power, y, e);
  }
  report("10^x", ten);
  report("2^x", two);
  report("y^x", power);
}
