// SPDX-License-Identifier: MIT
// File: cmdline/describe/description_words.h
//
// How a description names an action and writes a range bound, shared by its JSON and its
// diff's messages so that a reader of both sees one spelling.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include <vesk/cmdline/arg_action.h>

namespace vesk::cmdline::detail {

constexpr std::string_view action_name(ArgAction action) noexcept {
  switch (action) {
    case ArgAction::Set:
      return "set";
    case ArgAction::Append:
      return "append";
    case ArgAction::SetTrue:
      return "set_true";
    case ArgAction::Count:
      return "count";
  }
  return "set";
}

// A finite bound as the shortest text that reads back to it: a 64-bit integer as its
// digits, anything else as the double it came from (a long double that is no double,
// which only a program's own tree can hold, in full).
inline std::string number_text(long double value) {
  char buffer[128];
  std::to_chars_result result{};
  if (value == std::trunc(value) && value >= -9223372036854775808.0L &&
      value < 18446744073709551616.0L) {
    if (value < 0)
      result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value));
    else
      result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(value));
  } else if (static_cast<long double>(static_cast<double>(value)) == value) {
    result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
  } else {
    result = std::to_chars(buffer, buffer + sizeof buffer, value);
  }
  return std::string(buffer, result.ptr);
}

}  // namespace vesk::cmdline::detail
