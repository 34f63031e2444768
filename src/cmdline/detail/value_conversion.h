// File: cmdline/detail/value_conversion.h
//
// Checks and converts one word by an argument's value type. Used while binding (so a
// bad value fails the parse, never a later take) and by the definition checks (so a
// default its own type rejects is caught in a test), and behind the public check_value.
// Never allocates.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/matches.h>
#include <vesk/cmdline/value_check.h>
#include <vesk/cmdline/value_type.h>

namespace cmdline::detail {

struct Conversion {
  Value value;
  ValueFault failure = ValueFault::None;
};

// By the argument's own definition (a Choice checks against its possible values).
Conversion convert_value(const Arg& arg, std::string_view word) noexcept;

// The reason shown after "invalid value '...' for '...': " (not for InvalidUtf8; for
// NotPossibleValue a generic one: the error itself lists the words).
std::string_view failure_reason(ValueFault failure) noexcept;

}  // namespace cmdline::detail
