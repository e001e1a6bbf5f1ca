// The text-to-number reader on any text, with both decimal separators: it returns a finite
// value or rejects the text with one of its two failures, and a value it returns survives a
// copy and a paste: its number text reads back to a value with the same text. The first eight
// bytes are also taken as a double, whose number text must read back the same way.
#include "Errors.h"
#include "Invariants.h"
#include "NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using namespace zh958r;

// A number text holds at most "-", 15 digits, the separator, "E", "-" and three exponent digits.
void checkNumberText(const std::string& text, char separator) {
  if (text.empty() || text.size() > 22) {
    fuzz::fail("number text of length " + std::to_string(text.size()) + ": " + text);
  }
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || c == '-' || c == 'E' || c == separator)) {
      fuzz::fail("number text with a stray character: " + text);
    }
  }
}

// The text of a finite value reads back to a value with the same text: fifteen digits are fewer
// than a double holds, and a subnormal value is the one nearest to its own text. Only the
// largest doubles have a text beyond the double range, which reads as an overflow.
void checkCopyAndPaste(double value, char separator) {
  const std::string text = NumberText(value, separator);
  checkNumberText(text, separator);
  double back = 0.0;
  try {
    back = ParseNumber(text, separator);
  } catch (const EOverflow&) {
    if (fuzz::beyondDoubleRange(text, separator)) {
      return;
    }
    fuzz::fail("the number text " + text + " does not read back: overflow");
  } catch (const std::exception& e) {
    fuzz::fail("the number text " + text + " does not read back: " + e.what());
  }
  if (!std::isfinite(back)) {
    fuzz::fail("the number text " + text + " reads back as a value that is not finite");
  }
  if (NumberText(back, separator) != text) {
    fuzz::fail("the number text " + text + " reads back as " + NumberText(back, separator));
  }
}

void readText(const std::string& text, char separator) {
  double value = 0.0;
  try {
    value = ParseNumber(text, separator);
  } catch (const EConvertError& e) {
    // what() is a C string: a zero byte of the text ends the message there.
    const std::string message = "'" + text + "' is not a valid floating point value";
    if (e.what() != message.substr(0, message.find('\0'))) {
      fuzz::fail(std::string("a rejection with the wrong message: ") + e.what());
    }
    return;
  } catch (const EOverflow&) {
    return;
  } catch (const std::exception& e) {
    fuzz::fail(std::string("the reader threw ") + e.what());
  }
  if (!std::isfinite(value)) {
    fuzz::fail("the text '" + text + "' reads as a value that is not finite");
  }
  checkCopyAndPaste(value, separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  readText(text, ',');
  readText(text, '.');
  if (size >= sizeof(double)) {
    double value;
    std::memcpy(&value, data, sizeof value);
    if (std::isfinite(value)) {
      checkCopyAndPaste(value, ',');
    }
  }
  return 0;
}
