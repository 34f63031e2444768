// File: cmdline/detail/value_conversion.h
//
// Checks and converts one word by an argument's value type. Used while binding (so a
// bad value fails the parse, never a later take) and by the definition checks (so a
// default its own type rejects is caught in a test). Never allocates.
#pragma once

#include <cstdint>
#include <string_view>

#include <vesk/cmdline/matches.h>
#include <vesk/cmdline/value_type.h>

namespace cmdline::detail {

enum class ConversionFailure : std::uint8_t {
  None,
  EmptyNumber,   // "" for a number
  InvalidDigit,  // anything but 0-9, signs and blanks included
  TooLarge,      // above the type's maximum
  EmptyPath,
  NotBool,
  InvalidUtf8,
};

struct Conversion {
  Value value;
  ConversionFailure failure = ConversionFailure::None;
};

Conversion convert_value(ValueType type, std::string_view word) noexcept;

// The reason shown after "invalid value '...' for '...': " (not for InvalidUtf8).
std::string_view failure_reason(ConversionFailure failure) noexcept;

}  // namespace cmdline::detail
