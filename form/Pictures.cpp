/*
 * Compiles nine XPM pictures into the program and finds one by name with a linear search. The
 * result is a view of the static array, so nothing is copied and the caller frees nothing.
 */
#include "Pictures.h"

#include <iterator>

// The XPM files are C source: each defines a static array NAME_xpm.
#include "BitBtn1.xpm"
#include "BitBtn12.xpm"
#include "BitBtn2.xpm"
#include "BitBtn3.xpm"
#include "BitBtn4.xpm"
#include "BitBtn5.xpm"
#include "BitBtn6.xpm"
#include "BitBtn7.xpm"
#include "zh958r.xpm"

namespace zh958r::form {

namespace {

struct Picture {
  std::string_view name;
  std::span<const char* const> lines;
};

// Each span takes its length from the array's type, which lets decodeXpm check the number of
// lines.
const Picture pictures[] = {
    {"BitBtn1", BitBtn1_xpm}, {"BitBtn2", BitBtn2_xpm},   {"BitBtn3", BitBtn3_xpm},
    {"BitBtn4", BitBtn4_xpm}, {"BitBtn5", BitBtn5_xpm},   {"BitBtn6", BitBtn6_xpm},
    {"BitBtn7", BitBtn7_xpm}, {"BitBtn12", BitBtn12_xpm}, {"zh958r", zh958r_xpm},
};

} // namespace

std::span<const char* const> picture(std::string_view name) {
  for (const Picture& p : pictures) {
    if (p.name == name) {
      return p.lines;
    }
  }
  return {};
}

} // namespace zh958r::form
