// File: cmdline/value_conversion.cpp
//
// Numbers are decimal digits only: no sign (but '-' for I64), no blanks, no base prefix.
// A leading zero is an ordinary digit ("010" is ten), unlike parsers that read it as
// octal.
#include <cstdint>
#include <limits>

#include <vesk/text/decimal.h>
#include <vesk/text/utf8.h>
#include "detail/value_conversion.h"

namespace cmdline::detail {
namespace {

Conversion parse_unsigned(std::string_view word, std::uint64_t max) noexcept {
  Conversion out;
  out.value.text = word;
  const auto n = vesk::text::parse_decimal(word, max);
  if (n) {
    out.value.number = *n;
    return out;
  }
  switch (n.error()) {
    case vesk::text::DecimalError::Empty:
      out.failure = ValueFault::EmptyNumber;
      break;
    case vesk::text::DecimalError::NotADigit:
      out.failure = ValueFault::InvalidDigit;
      break;
    case vesk::text::DecimalError::TooLarge:
      out.failure = ValueFault::TooLarge;
      break;
  }
  return out;
}

// Only '-' is a sign. The magnitude is read as an unsigned number bounded by the end
// of the range on its side, which is one larger on the negative side.
Conversion parse_signed(std::string_view word) noexcept {
  const bool negative = !word.empty() && word.front() == '-';
  constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  Conversion out = parse_unsigned(negative ? word.substr(1) : word, negative ? max + 1 : max);
  out.value.text = word;
  if (!negative) return out;
  if (out.failure == ValueFault::EmptyNumber) {
    out.failure = ValueFault::InvalidDigit;  // "-" alone is not an empty word
  } else if (out.failure == ValueFault::TooLarge) {
    out.failure = ValueFault::TooSmall;
  } else if (out.failure == ValueFault::None) {
    out.value.number = 0 - out.value.number;  // two's complement, as Value keeps it
  }
  return out;
}

// `word` if it is one of `possible` (its number is the index), else NotPossibleValue.
Conversion convert_choice(std::span<const std::string_view> possible,
                          std::string_view word) noexcept {
  Conversion out;
  out.value.text = word;
  for (std::size_t i = 0; i < possible.size(); ++i) {
    if (possible[i] == word) {
      out.value.number = i;
      return out;
    }
  }
  out.failure = ValueFault::NotPossibleValue;
  return out;
}

}  // namespace

Conversion convert_value(const Arg& arg, std::string_view word) noexcept {
  switch (arg.value_type()) {
    case ValueType::Text: {
      Conversion out;
      out.value.text = word;
      if (!vesk::text::is_valid_utf8(word)) out.failure = ValueFault::InvalidUtf8;
      return out;
    }
    case ValueType::Path: {
      Conversion out;
      out.value.text = word;
      if (word.empty()) out.failure = ValueFault::EmptyPath;
      return out;
    }
    case ValueType::U64:
      return parse_unsigned(word, std::numeric_limits<std::uint64_t>::max());
    case ValueType::U32:
      return parse_unsigned(word, std::numeric_limits<std::uint32_t>::max());
    case ValueType::Bool: {
      Conversion out;
      out.value.text = word;
      if (word == "true") {
        out.value.number = 1;
      } else if (word != "false") {
        out.failure = ValueFault::NotBool;
      }
      return out;
    }
    case ValueType::I64:
      return parse_signed(word);
    case ValueType::Choice:
      return convert_choice(arg.possible_values(), word);
  }
  return Conversion{{word, 0}, ValueFault::InvalidDigit};
}

std::string_view failure_reason(ValueFault failure) noexcept {
  switch (failure) {
    case ValueFault::None:
      return "";
    case ValueFault::EmptyNumber:
      return vesk::text::message(vesk::text::DecimalError::Empty);
    case ValueFault::InvalidDigit:
      return vesk::text::message(vesk::text::DecimalError::NotADigit);
    case ValueFault::TooLarge:
      return vesk::text::message(vesk::text::DecimalError::TooLarge);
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
  }
  return "";
}

}  // namespace cmdline::detail

namespace cmdline {

ValueFault check_value(const Arg& arg, std::string_view word) noexcept {
  return detail::convert_value(arg, word).failure;
}

}  // namespace cmdline
