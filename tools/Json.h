// The bits of JSON the engine driver reads and writes: quoted strings both ways and one-line
// objects whose members keep the order in which they were added.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zh958r::keys {

// A JSON text that could not be read; the message says what is wrong with it.
class JsonError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// `text` as a JSON string: quotes around it; quote, backslash and every control character
// (below 32, and 127) escaped. Other bytes pass unchanged, so UTF-8 stays UTF-8.
std::string jsonQuoted(std::string_view text);

// The value of the JSON string that makes up the whole of `text`, as UTF-8. Escapes \uXXXX,
// surrogate pairs included, become UTF-8. Throws JsonError for anything that is not exactly one
// well-formed string: a missing quote, an unknown escape, a lone surrogate, a raw control
// character, bytes that are not UTF-8, or anything after the closing quote. A raw zero byte is
// taken like \u0000, as the clipboard reader has to expect it.
std::string decodeJsonString(std::string_view text);

// Lowercase hexadecimal digits of `value`, at least `digits` of them.
std::string hexDigits(std::uint64_t value, int digits);

// A JSON object written on one line, member by member, in the order of the calls.
class JsonObject {
public:
  JsonObject& string(std::string_view name, std::string_view value);
  JsonObject& integer(std::string_view name, long long value);
  JsonObject& boolean(std::string_view name, bool value);
  JsonObject& null(std::string_view name);
  // `json` is written as it stands: a nested object or array built by the caller.
  JsonObject& raw(std::string_view name, std::string_view json);

  // The object, braces included.
  std::string text() const { return body_ + "}"; }

private:
  JsonObject& key(std::string_view name);
  std::string body_ = "{";
};

} // namespace zh958r::keys
