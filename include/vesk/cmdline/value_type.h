// File: vesk/cmdline/value_type.h
//
// What an argument does with the words it matches (its action) and how each word is
// checked and converted (its value type).
#pragma once

#include <cstdint>
#include <string_view>

namespace cmdline {

// What happens when an argument is matched.
enum class ArgAction : std::uint8_t {
  Set,      // take exactly one value; a second occurrence is an error
  Append,   // append each value to a list, in command-line order
  SetTrue,  // a flag: true when present, false when absent; takes no value
};

// How a matched word is checked and converted.
enum class ValueType : std::uint8_t {
  Text,  // any valid UTF-8
  Path,  // any non-empty word (need not be UTF-8)
  U64,   // decimal digits only, 0 to 18446744073709551615
  U32,   // decimal digits only, 0 to 4294967295
  Bool,  // flags only
  // Decimal digits with an optional leading '-' (no '+'), -9223372036854775808 to
  // 9223372036854775807. Where a value of this type is expected, "-5" is that value,
  // not an option word (see Command for the exact rule).
  I64,
  // Exactly one of the words set with Arg::possible_values (compared byte for byte).
  Choice,
};

std::string_view to_string(ArgAction action) noexcept;
std::string_view to_string(ValueType type) noexcept;

}  // namespace cmdline
