// The atom of `name` on the connection, for the small X clients of the window tests.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace zh958r::test {

inline xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r != nullptr ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(r);
  return a;
}

} // namespace zh958r::test
