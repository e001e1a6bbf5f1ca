// Conversions between numbers and the texts the calculator shows, copies and pastes.
// They never consult the C library's locale: the decimal separator is passed in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zh958r {

// General format with 15 significant digits: "0,1", "1E15", "-2,5E-10", "INF", "NAN".
std::string NumberText(double x, char decimalSeparator);

// Decimal digits of n, with "-" when negative.
std::string IntegerText(std::int32_t n);

// Reads a number as typed by a user: blanks, sign, digits, separator, digits, optional
// exponent, blanks. Throws EConvertError for a text that is not such a number and EOverflow
// for one whose value lies beyond the double range.
double ParseNumber(std::string_view text, char decimalSeparator);

// The decimal separator for the user's locale, from the calculator's own table of languages
// that write a decimal comma (and the territories where such a language writes a point), not
// from the locale's data, so that it is the same on every machine whatever locales it has: ","
// for those languages, "." for every other name. `localeName` is the value of LC_ALL,
// LC_NUMERIC or LANG, the first of them that is set and not empty.
char decimalSeparatorOfLocale(std::string_view localeName);

// The locale name that decides the decimal separator, read from the environment as above.
std::string numericLocaleFromEnvironment();

} // namespace zh958r
