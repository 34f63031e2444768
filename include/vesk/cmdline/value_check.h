// File: vesk/cmdline/value_check.h
//
// Whether an argument takes a word as its value, by the very check the parser makes
// while binding. For code that writes command lines, or offers words to complete, and
// must not put down a word the parser would refuse.
//
// Example:
//   cmdline::check_value(cmdline::Arg("n").value_type(cmdline::ValueType::U32), "7")
//       == cmdline::ValueFault::None
#pragma once

#include <cstdint>
#include <string_view>

#include <vesk/cmdline/arg.h>

namespace cmdline {

enum class ValueFault : std::uint8_t {
  None,
  EmptyNumber,       // "" for a number
  InvalidDigit,      // anything but 0-9, signs and blanks included
  TooLarge,          // above the type's maximum
  EmptyPath,         // "" for a path
  NotBool,           // neither "true" nor "false"
  InvalidUtf8,       // a text that is not UTF-8
  TooSmall,          // below the type's minimum
  NotPossibleValue,  // a word a Choice argument does not list
};

// Why `arg` would refuse `word` as its value, or ValueFault::None. Never allocates.
ValueFault check_value(const Arg& arg, std::string_view word) noexcept;

}  // namespace cmdline
