// How a piece of a script line is shown in a message: bounded and readable whatever the line
// holds (a line may be megabytes long, or hold zero bytes and control characters).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zh958r::keys {

// The most bytes of a line a message shows.
inline constexpr std::size_t quotedBytes = 80;

// `text` between single quotes: at most its first `quotedBytes` bytes (fewer where that would
// cut a UTF-8 character), followed by "…" when some were left out; the backslash and every
// control byte (below 32, and 127, the zero byte included) written as \\ or \xNN.
std::string quotedPart(std::string_view text);

} // namespace zh958r::keys
