#include "NumberText.h"

#include "Errors.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace zh958r {

namespace {

// base^n by repeated squaring, lowest bit first, each product rounded to extended precision.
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

// The scale of a typed number's digits: 10^n by repeated squaring, and one division of 1 by the
// result for negative n.
long double integerPowerOfTen(long n) {
  const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : n;
  const long double p = repeatedSquaring(10.0L, magnitude);
  return n < 0 ? 1.0L / p : p;
}

constexpr int shownDigits = 15;
constexpr int workingDigits = 18;

// |x| as 0.D × 10^E: the digits of D, at most 18, the first nonzero.
struct Decimal {
  char digits[workingDigits];
  int count;
  int exponent; // E
};

// The 18 significant digits of the exact value, correctly rounded (ties to even).
Decimal eighteenDigits(double magnitude) {
  // d.ddddddddddddddddde-ddd: 24 characters at most.
  char buf[32];
  const char* end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                  workingDigits - 1)
                        .ptr;
  Decimal d;
  d.digits[0] = buf[0];
  std::memcpy(d.digits + 1, buf + 2, workingDigits - 1);
  d.count = workingDigits;
  const char* e = buf + 1 + workingDigits; // after the point and the 17 digits, the 'e'
  const bool negative = e[1] == '-';
  int p = 0;
  for (const char* c = e + 2; c < end; ++c) {
    p = p * 10 + (*c - '0');
  }
  d.exponent = (negative ? -p : p) + 1;
  return d;
}

// Rounds the 18 digits to 15 by the 16th digit (no ties to even here) and drops trailing zeros.
void roundToShown(Decimal& d) {
  const bool up = d.digits[shownDigits] >= '5';
  d.count = shownDigits;
  if (up) {
    int i = shownDigits - 1;
    while (i >= 0 && d.digits[i] == '9') {
      d.digits[i] = '0';
      --i;
    }
    if (i < 0) {
      d.digits[0] = '1';
      d.count = 1;
      d.exponent += 1;
    } else {
      d.digits[i] += 1;
    }
  }
  while (d.count > 1 && d.digits[d.count - 1] == '0') {
    --d.count;
  }
}

char* appendDigits(char* out, const char* digits, int count) {
  std::memcpy(out, digits, static_cast<std::size_t>(count));
  return out + count;
}

char* appendZeros(char* out, int count) {
  std::memset(out, '0', static_cast<std::size_t>(count));
  return out + count;
}

} // namespace

std::string NumberText(double x, char decimalSeparator) {
  if (x == 0.0) {
    return "0";
  }
  if (std::isinf(x)) {
    return "INF";
  }
  if (std::isnan(x)) {
    return "NAN";
  }
  Decimal d = eighteenDigits(std::fabs(x));
  roundToShown(d);

  // "-", 15 digits, the separator, "E-324": 22 characters; fixed notation needs fewer.
  char text[32];
  char* out = text;
  if (std::signbit(x)) {
    *out++ = '-';
  }
  const int E = d.exponent;
  const int n = d.count;
  if (E >= -3 && E <= 15) {
    if (E <= 0) {
      *out++ = '0';
      *out++ = decimalSeparator;
      out = appendZeros(out, -E);
      out = appendDigits(out, d.digits, n);
    } else if (n <= E) {
      out = appendDigits(out, d.digits, n);
      out = appendZeros(out, E - n);
    } else {
      out = appendDigits(out, d.digits, E);
      *out++ = decimalSeparator;
      out = appendDigits(out, d.digits + E, n - E);
    }
  } else {
    *out++ = d.digits[0];
    if (n > 1) {
      *out++ = decimalSeparator;
      out = appendDigits(out, d.digits + 1, n - 1);
    }
    *out++ = 'E';
    out = std::to_chars(out, text + sizeof text, E - 1).ptr;
  }
  return std::string(text, out);
}

std::string IntegerText(std::int32_t n) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
  (void)ec;
  return std::string(buf, end);
}

double ParseNumber(std::string_view text, char decimalSeparator) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < size && text[i] == ' ') {
      ++i;
    }
  };
  auto isDigit = [&](std::size_t at) { return at < size && text[at] >= '0' && text[at] <= '9'; };
  auto reject = [&]() -> double { throw EConvertError(std::string(text)); };

  skipBlanks();
  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long double value = 0.0L;
  bool sawDigit = false;
  while (isDigit(i)) {
    value = value * 10.0L + (text[i] - '0');
    sawDigit = true;
    ++i;
  }
  bool sawSeparator = false;
  long fractionDigits = 0;
  if (i < size && text[i] == decimalSeparator) {
    sawSeparator = true;
    ++i;
    while (isDigit(i)) {
      value = value * 10.0L + (text[i] - '0');
      ++fractionDigits;
      ++i;
    }
  }
  if (!sawDigit && !sawSeparator) {
    return reject();
  }
  long exponent = 0;
  if (i < size && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    // Reading stops once the exponent reaches 500; a digit left unread is trailing text.
    while (isDigit(i) && exponent < 500) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (exponentNegative) {
      exponent = -exponent;
    }
  }
  skipBlanks();
  if (i != size) {
    return reject();
  }
  if (std::isinf(value)) {
    return reject();
  }
  // A scaling beyond the extended range rejects the text even when the digits are all zero:
  // zero times an infinite power would be NaN.
  const long double scale = integerPowerOfTen(exponent - fractionDigits);
  if (std::isinf(scale)) {
    return reject();
  }
  value *= scale;
  if (std::isinf(value)) {
    return reject();
  }
  if (negative) {
    value = -value;
  }
  const double result = static_cast<double>(value);
  if (std::isinf(result)) {
    throw EOverflow();
  }
  return result;
}

} // namespace zh958r
