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
// A word of a number type outside the argument's range: OutOfRange.
ReadError check_range(const Arg& arg, std::string_view word) noexcept;

[[gnu::always_inline]] inline ReadError check_arg_value(const Arg& arg, std::string_view word) {
  const std::span<const std::string_view> possible = arg.possible_values();
  if (!possible.empty() && std::find(possible.begin(), possible.end(), word) == possible.end())
    return ValueFault::NotPossibleValue;
  const ReadError failure = arg.value_kind().check(word);
  if (failure.ok() && arg.has_range()) return check_range(arg, word);
  return failure;
}

// The reason shown after "invalid value '...' for '...': " (not for InvalidUtf8; for
// NotPossibleValue a generic one: the error itself lists the words).
std::string_view failure_reason(const ReadError& failure) noexcept;

}  // namespace vesk::cmdline::detail
