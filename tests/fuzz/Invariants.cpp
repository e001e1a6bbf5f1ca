/*
 * Checks a calculator's state from outside, through its const state(), and ends the process at the
 * first breach. startedCalculator brings a calculator to the state in which events may begin;
 * after each event the caller passes it to checkState, which compares stored values, texts and
 * modes with one another. Every breach goes through fail, which does not return, so later checks
 * can rely on earlier ones.
 */
#include "Invariants.h"

#include "NumberText.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zh958r::fuzz {

bool validUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      // C0 and C1 are left out because they could only begin an overlong form of an ASCII
      // character.
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) {
      return false;
    }
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      code = (code << 6) | (next & 0x3F);
    }
    // Indexed by sequence length. E0 80 AF decodes to 2F, which is below 800, the least value that
    // needs three bytes, so it is overlong.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

bool beyondDoubleRange(std::string_view text, char decimalSeparator) {
  // strtold needs a terminated string, which a string_view does not promise, and a point as
  // separator.
  std::string c(text);
  for (char& ch : c) {
    ch = ch == decimalSeparator ? '.' : ch;
  }
  // Where long double is no wider than double, the result is infinity, which also compares
  // greater.
  return std::fabs(std::strtold(c.c_str(), nullptr)) > DBL_MAX;
}

void fail(std::string_view what) {
  std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

std::unique_ptr<Calculator> startedCalculator(char decimalSeparator) {
  auto calc = std::make_unique<Calculator>(decimalSeparator);
  calc->mainWindowShown();
  runHandler("FormActivate", [&] { calc->FormActivate({"Form1", 0}); });
  return calc;
}

void checkState(const Calculator& calc, char decimalSeparator, std::string_view event) {
  const State& s = calc.state();
  // Comes first so that the number texts compared below are those of finite values.
  if (!storedValuesFinite(s)) {
    fail("a stored value is infinite or not a number after " + std::string(event));
  }
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    if (!validUtf8(s.lines[i])) {
      fail(std::string(displayLineNames[i]) + " is not UTF-8 after " + std::string(event));
    }
  }
  for (std::size_t i = 0; i < s.panelTexts.size(); ++i) {
    if (!validUtf8(s.panelTexts[i])) {
      fail(std::string(valuePanelNames[i]) + " is not UTF-8 after " + std::string(event));
    }
  }
  // A panel shows the number text of its register from the first write on, "0 " before it, or
  // for a parameter "Error" where its formula failed.
  for (std::size_t i = 0; i < s.panelTexts.size(); ++i) {
    const bool memory = i < memoryRegisterCount;
    // Panels list the memory registers first and then the parameters, whose values start at RSlot:
    // panel memoryRegisterCount + 1 shows slot RSlot + 1.
    const double value = s.registerFile[memory ? i : RSlot + (i - memoryRegisterCount)];
    const std::string& text = s.panelTexts[i];
    if (text != NumberText(value, decimalSeparator) && !(text == "0 " && value == 0.0) &&
        !(text == "Error" && !memory)) {
      fail(std::string(valuePanelNames[i]) + " shows '" + text + "' for " +
           NumberText(value, decimalSeparator) + " after " + std::string(event));
    }
  }
  const bool prefixKnown =
      s.prefixMode == PrefixNone || s.prefixMode == PrefixF || s.prefixMode == PrefixStore;
  if (!prefixKnown || s.entryState < EntryResult || s.entryState > EntryError) {
    fail("prefix or entry state out of range after " + std::string(event));
  }
  // Nothing but the angle switch, read by a digit key, sets the angle factor: 0 until then.
  const double angleFactor = s.registerFile[angleFactorSlot];
  // 57.29577951308232 is 180/π, the degrees in a radian. The comparison is exact, so a factor off
  // by its last bit is a breach.
  if (angleFactor != 0.0 && angleFactor != 1.0 && angleFactor != 57.29577951308232) {
    fail("angle factor " + NumberText(angleFactor, '.') + " after " + std::string(event));
  }
}

} // namespace zh958r::fuzz
