// The bytes another program offers as clipboard text, as the UTF-8 text the calculator reads.
#pragma once

#include <string>
#include <string_view>

namespace zh958r::qt {

enum class SelectionEncoding { Utf8, Latin1 };

// The text of a selection's bytes as UTF-8: it ends at the first zero byte, as a zero-terminated
// string does; Latin-1 (the STRING format) is converted, and a byte that does not belong to a
// valid UTF-8 sequence becomes U+FFFD, which no number contains.
std::string selectionText(std::string_view bytes, SelectionEncoding encoding);

} // namespace zh958r::qt
