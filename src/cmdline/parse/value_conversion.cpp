// SPDX-License-Identifier: MIT
// File: cmdline/parse/value_conversion.cpp
//
// Why a word was refused, in words, and the public check.
#include "parse/value_conversion.h"

#include <vesk/cmdline/value_check.h>
#include <vesk/text/decimal.h>

namespace vesk::cmdline::detail {

std::string_view failure_reason(const ReadError& failure) noexcept {
  switch (failure.fault) {
    case ValueFault::None:
      return "";
    case ValueFault::EmptyNumber:
      return vesk::text::Error(vesk::text::ErrorKind::EmptyNumber).message();
    case ValueFault::InvalidDigit:
      return vesk::text::Error(vesk::text::ErrorKind::InvalidDigit).message();
    case ValueFault::TooLarge:
      return vesk::text::Error(vesk::text::ErrorKind::TooLarge).message();
    case ValueFault::EmptyPath:
      return "a path may not be empty";
    case ValueFault::NotBool:
      return "expected 'true' or 'false'";
    case ValueFault::InvalidUtf8:
      return "invalid UTF-8";
    case ValueFault::TooSmall:
      return "number too small to fit in target type";
    case ValueFault::NotPossibleValue:
      return "not one of the possible values";
    case ValueFault::Invalid:
      // A type's check may bring its own text, as read_f64 does with "invalid float literal"; the
      // generic words serve only when it brought none.
      return failure.reason.empty() ? std::string_view("not a valid value") : failure.reason;
    case ValueFault::OutOfRange:
      return "not in the argument's range";
  }
  return "";
}

// The plain check yields a verdict but no number, so the word is read again here to compare it.
// Running that check first means a malformed word reports its own fault, not OutOfRange.
ReadError check_ranged_value(const Arg& arg, std::string_view word) {
  if (const ReadError failure = check_plain_value(arg, word); !failure.ok()) return failure;
  // Every value of the three number types is exact as a bound, and compares exactly.
  NumberBound value;
  switch (arg.value_kind().number) {
    case NumberKind::None:
      return ValueFault::None;  // no number: a defect check_definitions reports
    case NumberKind::Unsigned: {
      // The cast gives 2^64 - 1, so this read sets no limit tighter than 64 bits and leaves the
      // argument's bounds to the comparison below.
      const auto n = read_unsigned(word, static_cast<std::uint64_t>(-1));
      if (!n) return n.error();
      value = *n;
      break;
    }
    case NumberKind::Signed: {
      const auto n = read_signed(word);
      if (!n) return n.error();
      value = *n;
      break;
    }
    case NumberKind::Float: {
      const auto n = read_f64(word);
      if (!n) return n.error();
      value = *n;
      break;
    }
  }
  // Both bounds are inclusive: with a range of 1 to 10, "1" and "10" pass while "0" and "11" are
  // OutOfRange.
  if (value < arg.range_min() || value > arg.range_max()) return ValueFault::OutOfRange;
  return ValueFault::None;
}

}  // namespace vesk::cmdline::detail

namespace vesk::cmdline {

// Only the fault is returned; any reason text the type gave is dropped.
ValueFault check_value(const Arg& arg, std::string_view word) noexcept {
  try {
    return detail::check_arg_value(arg, word).fault;
  } catch (...) {
    // An exception leaving this noexcept function would end the program, so a check that throws
    // counts as a refusal.
    return ValueFault::Invalid;
  }
}

}  // namespace vesk::cmdline
