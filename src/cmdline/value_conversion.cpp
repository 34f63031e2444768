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
      out.failure = ConversionFailure::EmptyNumber;
      break;
    case vesk::text::DecimalError::NotADigit:
      out.failure = ConversionFailure::InvalidDigit;
      break;
    case vesk::text::DecimalError::TooLarge:
      out.failure = ConversionFailure::TooLarge;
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
  if (out.failure == ConversionFailure::EmptyNumber) {
    out.failure = ConversionFailure::InvalidDigit;  // "-" alone is not an empty word
  } else if (out.failure == ConversionFailure::TooLarge) {
    out.failure = ConversionFailure::TooSmall;
  } else if (out.failure == ConversionFailure::None) {
    out.value.number = 0 - out.value.number;  // two's complement, as Value keeps it
  }
  return out;
}

}  // namespace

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
  out.failure = ConversionFailure::NotPossibleValue;
  return out;
}

Conversion convert_value(ValueType type, std::string_view word) noexcept {
  switch (type) {
    case ValueType::Text: {
      Conversion out;
      out.value.text = word;
      if (!vesk::text::is_valid_utf8(word)) out.failure = ConversionFailure::InvalidUtf8;
      return out;
    }
    case ValueType::Path: {
      Conversion out;
      out.value.text = word;
      if (word.empty()) out.failure = ConversionFailure::EmptyPath;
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
        out.failure = ConversionFailure::NotBool;
      }
      return out;
    }
    case ValueType::I64:
      return parse_signed(word);
    case ValueType::Choice:
      // The words are the argument's: without them nothing is a possible value.
      return convert_choice({}, word);
  }
  return Conversion{{word, 0}, ConversionFailure::InvalidDigit};
}

std::string_view failure_reason(ConversionFailure failure) noexcept {
  switch (failure) {
    case ConversionFailure::None:
      return "";
    case ConversionFailure::EmptyNumber:
      return vesk::text::message(vesk::text::DecimalError::Empty);
    case ConversionFailure::InvalidDigit:
      return vesk::text::message(vesk::text::DecimalError::NotADigit);
    case ConversionFailure::TooLarge:
      return vesk::text::message(vesk::text::DecimalError::TooLarge);
    case ConversionFailure::EmptyPath:
      return "a path may not be empty";
    case ConversionFailure::NotBool:
      return "expected 'true' or 'false'";
    case ConversionFailure::InvalidUtf8:
      return "invalid UTF-8";
    case ConversionFailure::TooSmall:
      return "number too small to fit in target type";
    case ConversionFailure::NotPossibleValue:
      return "not one of the possible values";
  }
  return "";
}

}  // namespace cmdline::detail
