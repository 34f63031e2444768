// SPDX-License-Identifier: MIT
// File: cmdline/parse/value_conversion.h
//
// The verdict on one word as the value of an argument: the argument's possible values
// (its own, or its type's words) first, then its type's check. Used while binding (so a
// bad value fails the parse, never a later take), by the definition checks (so a default
// its own type refuses is caught in a test), and behind the public check_value.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/value_traits.h>

namespace vesk::cmdline::detail {

// Throws only what the type's own check throws (std::bad_alloc at most); the built-in
// types never throw or allocate. Inline: every bound value passes here.
// The check without the argument's range: its possible values, then its type.
[[gnu::always_inline]] inline ReadError check_plain_value(const Arg& arg, std::string_view word) {
  const std::span<const std::string_view> possible = arg.possible_values();
  if (possible.empty()) return arg.value_kind().check(word);
  if (std::find(possible.begin(), possible.end(), word) == possible.end())
    return ValueFault::NotPossibleValue;
  return arg.value_kind().check(word);
}

// The same, then the range (Arg::range): a number outside it is OutOfRange.
ReadError check_ranged_value(const Arg& arg, std::string_view word);

[[gnu::always_inline]] inline ReadError check_arg_value(const Arg& arg, std::string_view word) {
  if (arg.has_range()) [[unlikely]]
    return check_ranged_value(arg, word);
  return check_plain_value(arg, word);
}

// The reason shown after "invalid value '...' for '...': " (not for InvalidUtf8; for
// NotPossibleValue a generic one: the error itself lists the words).
std::string_view failure_reason(const ReadError& failure) noexcept;

}  // namespace vesk::cmdline::detail
