#include "NumberText.h"

#include "Errors.h"
#include "PowerOfTen.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zh958r {

namespace {

constexpr int shownDigits = 15;
constexpr int workingDigits = 18;

// |x| as 0.D × 10^E with exactly 18 significant digits, correctly rounded (ties to even).
struct Decimal {
  std::string digits; // 18 digits, the first nonzero
  int exponent;       // E
};

Decimal eighteenDigits(double magnitude) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                 workingDigits - 1);
  (void)ec; // a 64-byte buffer always holds the 24 characters of d.ddddddddddddddddde-ddd
  std::string_view s(buf, end - buf);
  Decimal d;
  d.digits.reserve(workingDigits);
  std::size_t e = s.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (s[i] != '.') {
      d.digits += s[i];
    }
  }
  int p = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), p);
  d.exponent = p + 1;
  return d;
}

// Rounds the 18 digits to 15 by the 16th digit (no ties to even here) and drops trailing zeros.
void roundToShown(Decimal& d) {
  bool up = d.digits[shownDigits] >= '5';
  d.digits.resize(shownDigits);
  if (up) {
    int i = shownDigits - 1;
    while (i >= 0 && d.digits[i] == '9') {
      d.digits[i] = '0';
      --i;
    }
    if (i < 0) {
      d.digits.assign(1, '1');
      d.exponent += 1;
    } else {
      d.digits[i] += 1;
    }
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') {
    d.digits.pop_back();
  }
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

  std::string text;
  if (std::signbit(x)) {
    text += '-';
  }
  const int E = d.exponent;
  const int n = static_cast<int>(d.digits.size());
  if (E >= -3 && E <= 15) {
    if (E <= 0) {
      text += '0';
      text += decimalSeparator;
      text.append(-E, '0');
      text += d.digits;
    } else {
      text.append(d.digits, 0, std::min(E, n));
      if (n < E) {
        text.append(E - n, '0');
      } else if (n > E) {
        text += decimalSeparator;
        text.append(d.digits, E);
      }
    }
  } else {
    text += d.digits[0];
    if (n > 1) {
      text += decimalSeparator;
      text.append(d.digits, 1);
    }
    text += 'E';
    text += IntegerText(E - 1);
  }
  return text;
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
