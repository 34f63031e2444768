// SPDX-License-Identifier: MIT
// File: cmdline/describe/json_value.h
//
// A JSON document (RFC 8259) read into a tree of values, strictly: what a description
// is read from. Nothing but the standard: no comments, no trailing commas, no leading
// zeros, no byte order mark, no control characters in strings, valid UTF-8 only (also
// through \u escapes: a lone surrogate is refused), and no object with the same key twice.
// Objects keep their members in the order written. Numbers keep their text; the reader
// of the tree decides what they must be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vesk/expected.h>

namespace vesk::cmdline::detail {

struct JsonValue {
  enum class Type : std::uint8_t { Null, Bool, Number, String, Array, Object };

  Type type = Type::Null;
  bool boolean = false;
  // A String: its characters, unescaped (UTF-8). A Number: its text as written ("-1.5e3").
  std::string text;
  std::vector<JsonValue> array;
  // The `{}` is needed: without it clang (with libstdc++ 12) wants the pair complete
  // before JsonValue is, and refuses the class.
  std::vector<std::pair<std::string, JsonValue>> object{};
  // Where the value begins, 1-based; the column counts bytes.
  std::uint32_t line = 1;
  std::uint32_t column = 1;

  // The member `key` of an object; null for a missing key or a value of another type.
  [[nodiscard]] const JsonValue* find(std::string_view key) const noexcept;
};

struct JsonError {
  std::uint32_t line = 1;
  std::uint32_t column = 1;
  // Short and lower case: "unexpected end of input", "expected a value", "expected a key",
  // "expected ':'", "expected ',' or ']'", "expected ',' or '}'", "invalid number",
  // "invalid escape", "lone surrogate", "invalid UTF-8", "control character in a string",
  // "duplicate key 'name'", "nested too deeply", "unexpected text after the value",
  // "unexpected byte order mark", "out of memory".
  std::string message;
  // Memory ran out: the document may be fine.
  bool out_of_memory = false;
};

// The one value `text` holds (blanks around it allowed); refuses anything after it, and
// arrays and objects nested deeper than `max_depth` (1 takes "[1]" but not "[[1]]"). The
// reader recurses once per level and the tree is freed the same way, so `max_depth` is
// also what bounds the stack: keep it to what a document can sensibly need.
// The error's position is that of the offending byte (the end of the text for an end
// that comes too soon; the backslash for a bad escape; the opening quote for a duplicate
// key). Lines are counted by LF.
[[nodiscard]] vesk::expected<JsonValue, JsonError> parse_json(std::string_view text,
                                                              std::size_t max_depth) noexcept;

}  // namespace vesk::cmdline::detail
