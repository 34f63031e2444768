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
#include <vesk/cmdline/number_bound.h>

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
// digits, anything else as the double it is.
inline std::string number_text(NumberBound value) {
  char buffer[32];
  std::to_chars_result result{};
  switch (value.form()) {
    case NumberBound::Form::Unsigned:
      result = std::to_chars(buffer, buffer + sizeof buffer, value.as_unsigned());
      break;
    case NumberBound::Form::Signed:
      result = std::to_chars(buffer, buffer + sizeof buffer, value.as_signed());
      break;
    case NumberBound::Form::Float:
      result = std::to_chars(buffer, buffer + sizeof buffer, value.as_float());
      break;
  }
  return std::string(buffer, result.ptr);
}

}  // namespace vesk::cmdline::detail
