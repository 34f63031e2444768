// SPDX-License-Identifier: MIT
// File: vesk/cmdline/value_traits.h
//
// What a C++ type is on the command line, written once, in one place: how a word is read
// into a value (or why it is refused), how a value is written back as a word, the name a
// value is shown under, and what completion offers for it. The parser, completion, help,
// the definition checks and records all ask the type through ValueTraits<T>; the
// built-in types below are ordinary uses of it.
//
// A program adds a type in its own code by specialising ValueTraits:
//
//   struct Duration { std::uint64_t seconds = 0; };
//   template <>
//   struct vesk::cmdline::ValueTraits<Duration> {
//     static constexpr std::string_view name = "Duration";
//     static constexpr std::string_view value_name = "DURATION";   // optional
//     static vesk::expected<Duration, cmdline::ReadError> read(std::string_view word);
//     static void write(std::string& out, const Duration& value);
//   };
//   Arg("every").long_name("every").value_type<Duration>()
//
// Optional members: `value_name` (shown when the argument sets none), `words` (a fixed
// set of words, which help lists and completion offers; see EnumWords for an enum),
// `completion` (ValueCompletion::Files for a file name), `negative_numbers` (true: a word
// '-' then a digit is a value where one is expected, not an option), `quoted` (true: a
// record's debug rendering quotes the value as a text), `check(word)` (the verdict of
// read without making the value, where making it costs), `from_checked(word)` (the value
// of a word that check has passed, where read would check it again), and `taken_as`
// (another value type this one is read through: its arguments are of that type, and a
// value is made from that type's value, as std::string is from std::string_view's view
// of the word, copied once).
//
// read may be called more than once for one word (once while parsing, once more when the
// value is taken): it must give the same answer each time.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <vesk/cmdline/number_bound.h>
#include <vesk/expected.h>

namespace vesk::cmdline {

// Why a word is not a value of a type.
enum class ValueFault : std::uint8_t {
  None,
  EmptyNumber,       // "" for a number
  InvalidDigit,      // anything but 0-9, signs and blanks included
  TooLarge,          // above the type's maximum
  EmptyPath,         // "" for a path
  NotBool,           // neither "true" nor "false"
  InvalidUtf8,       // a text that is not UTF-8
  TooSmall,          // below the type's minimum
  NotPossibleValue,  // not one of the words the argument or its type accepts
  Invalid,           // refused for the type's own reason (ReadError::reason)
  OutOfRange,        // a number of the type, outside the argument's range (Arg::range)
};

// A refusal: the fault, and for ValueFault::Invalid the type's reason, shown after
// "invalid value 'x' for '--n <N>': ". The reason is viewed: a literal in practice.
struct ReadError {
  ValueFault fault = ValueFault::Invalid;
  std::string_view reason;

  constexpr ReadError(ValueFault f) noexcept : fault(f) {}  // implicit: a fault is a refusal
  constexpr explicit ReadError(std::string_view why) noexcept : reason(why) {}
  [[nodiscard]] constexpr bool ok() const noexcept { return fault == ValueFault::None; }
};

// Which numbers a type's words are, for an argument's range (Arg::range): a type that is
// none has no range.
enum class NumberKind : std::uint8_t { None, Unsigned, Signed, Float };

// What completion offers for a value without words of its own (a type's or an argument's
// words are offered where there are any).
enum class ValueCompletion : std::uint8_t {
  Nothing,  // free text or a number
  Files,    // the shell's own file names
};

// Specialised for every type an argument can hold; see the top of this file.
template <class T>
struct ValueTraits;

template <class T>
concept CommandLineValue = requires(std::string_view word, std::string& out, const T& value) {
  { ValueTraits<T>::name } -> std::convertible_to<std::string_view>;
  { ValueTraits<T>::read(word) } -> std::same_as<vesk::expected<T, ReadError>>;
  ValueTraits<T>::write(out, value);
};

// What an argument keeps of its type: a constant record of plain data and one function,
// so that an argument stays trivially copyable and a table of them a constant.
struct ValueKind {
  std::string_view name;
  std::string_view value_name;
  ReadError (*check)(std::string_view word);
  std::span<const std::string_view> words;
  ValueCompletion completion = ValueCompletion::Nothing;
  bool negative_numbers = false;
  // A number type, and the least and greatest of its values.
  NumberKind number = NumberKind::None;
  NumberBound lowest = 0;
  NumberBound highest = 0;
};

namespace detail {

template <class T>
constexpr std::string_view traits_value_name() {
  if constexpr (requires { ValueTraits<T>::value_name; })
    return ValueTraits<T>::value_name;
  else
    return {};
}

template <class T>
constexpr std::span<const std::string_view> traits_words() {
  if constexpr (requires { ValueTraits<T>::words; })
    return std::span<const std::string_view>(ValueTraits<T>::words);
  else
    return {};
}

template <class T>
constexpr ValueCompletion traits_completion() {
  if constexpr (requires { ValueTraits<T>::completion; })
    return ValueTraits<T>::completion;
  else
    return ValueCompletion::Nothing;
}

template <class T>
constexpr bool traits_negative_numbers() {
  if constexpr (requires { ValueTraits<T>::negative_numbers; })
    return ValueTraits<T>::negative_numbers;
  else
    return false;
}

template <class T>
constexpr NumberKind traits_number() {
  if constexpr (requires { ValueTraits<T>::number; })
    return ValueTraits<T>::number;
  else
    return NumberKind::None;
}

template <class T>
constexpr NumberBound traits_lowest() {
  if constexpr (requires { ValueTraits<T>::lowest; })
    return NumberBound(ValueTraits<T>::lowest);
  else
    return 0;
}

template <class T>
constexpr NumberBound traits_highest() {
  if constexpr (requires { ValueTraits<T>::highest; })
    return NumberBound(ValueTraits<T>::highest);
  else
    return 0;
}

template <class T>
ReadError check_by_traits(std::string_view word) {
  if constexpr (requires { ValueTraits<T>::check(word); }) {
    return ValueTraits<T>::check(word);
  } else {
    auto value = ValueTraits<T>::read(word);
    return value ? ReadError(ValueFault::None) : value.error();
  }
}

// The value of a word the parse has already checked.
template <class T>
vesk::expected<T, ReadError> read_checked(std::string_view word) {
  if constexpr (requires { ValueTraits<T>::from_checked(word); })
    return ValueTraits<T>::from_checked(word);
  else
    return ValueTraits<T>::read(word);
}

// The type T is read through: T itself, or the one its traits name as `taken_as`.
template <class T>
struct TakenAsOf {
  using type = T;
};
template <class T>
requires requires {
  typename ValueTraits<T>::taken_as;
}
struct TakenAsOf<T> {
  using type = typename ValueTraits<T>::taken_as;
};
template <class T>
using TakenAs = typename TakenAsOf<T>::type;

}  // namespace detail

// The kind of T, one object per type in the whole program.
template <CommandLineValue T>
inline constexpr ValueKind kind_of{
    ValueTraits<T>::name,           detail::traits_value_name<T>(),
    &detail::check_by_traits<T>,    detail::traits_words<T>(),
    detail::traits_completion<T>(), detail::traits_negative_numbers<T>(),
    detail::traits_number<T>(),     detail::traits_lowest<T>(),
    detail::traits_highest<T>()};

// The kind an argument must have for its values to be taken as T.
template <class T>
[[nodiscard]] constexpr const ValueKind* kind_for() noexcept {
  return &kind_of<detail::TakenAs<T>>;
}

// `value` as its type writes it on the command line: `1h30m` for a duration of its own,
// `due` for an enumerator, `2.5`. For a program that shows the values it was given.
template <CommandLineValue T>
[[nodiscard]] std::string to_word(const T& value) {
  std::string out;
  ValueTraits<T>::write(out, value);
  return out;
}

// Whether a record's debug rendering quotes T as a text.
template <class T>
inline constexpr bool is_quoted_value = [] {
  if constexpr (requires { ValueTraits<T>::quoted; })
    return static_cast<bool>(ValueTraits<T>::quoted);
  else
    return false;
}();

// --- an enum, read and written as one word per enumerator ---

// Traits for an enum whose enumerators are 0, 1, 2, ... in the order of `Words`, a
// constant array of static storage duration:
//
//   enum class Sort { Created, Priority, Due };
//   constexpr std::string_view kSortWords[] = {"created", "priority", "due"};
//   template <> struct vesk::cmdline::ValueTraits<Sort> : cmdline::EnumWords<Sort, kSortWords> {};
//
// Help lists the words, completion offers them, a mistyped word gets the closest one as a
// tip. A value outside the words writes nothing, which the argument then refuses.
template <class E, auto& Words>
requires std::is_enum_v<E>
struct EnumWords {
  static constexpr std::string_view name = "Enum";
  static constexpr std::span<const std::string_view> words{Words};

  [[nodiscard]] static vesk::expected<E, ReadError> read(std::string_view word) noexcept {
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (words[i] == word) return static_cast<E>(i);
    }
    return vesk::unexpected(ReadError(ValueFault::NotPossibleValue));
  }
  static void write(std::string& out, E value) {
    const auto i = static_cast<std::size_t>(value);
    if (i < words.size()) out += words[i];
  }
};

// --- the built-in types ---

namespace detail {
// Out of line, in the engine: they read numbers and UTF-8 with vesk::text.
[[nodiscard]] ReadError check_text(std::string_view word) noexcept;
[[nodiscard]] vesk::expected<std::uint64_t, ReadError> read_unsigned(std::string_view word,
                                                                     std::uint64_t max) noexcept;
[[nodiscard]] vesk::expected<std::int64_t, ReadError> read_signed(std::string_view word) noexcept;
[[nodiscard]] vesk::expected<double, ReadError> read_f64(std::string_view word) noexcept;
void write_unsigned(std::string& out, std::uint64_t value);
void write_signed(std::string& out, std::int64_t value);
void write_f64(std::string& out, double value);
}  // namespace detail

// Any valid UTF-8, taken as a view of the word (or as a std::string, below).
template <>
struct ValueTraits<std::string_view> {
  static constexpr std::string_view name = "Text";
  static constexpr bool quoted = true;
  [[nodiscard]] static ReadError check(std::string_view word) noexcept {
    return detail::check_text(word);
  }
  [[nodiscard]] static vesk::expected<std::string_view, ReadError> read(
      std::string_view word) noexcept {
    if (const ReadError e = check(word); !e.ok()) return vesk::unexpected(e);
    return word;
  }
  [[nodiscard]] static std::string_view from_checked(std::string_view word) noexcept {
    return word;
  }
  static void write(std::string& out, std::string_view value) { out += value; }
};

template <>
struct ValueTraits<std::string> {
  using taken_as = std::string_view;
  static constexpr std::string_view name = "Text";
  static constexpr bool quoted = true;
  [[nodiscard]] static ReadError check(std::string_view word) noexcept {
    return detail::check_text(word);
  }
  [[nodiscard]] static vesk::expected<std::string, ReadError> read(std::string_view word) {
    if (const ReadError e = check(word); !e.ok()) return vesk::unexpected(e);
    return std::string(word);
  }
  [[nodiscard]] static std::string from_checked(std::string_view word) { return std::string(word); }
  static void write(std::string& out, const std::string& value) { out += value; }
};

// Decimal digits only, 0 to the type's maximum.
template <class T>
requires(std::is_same_v<T, std::uint64_t> ||
         std::is_same_v<T, std::uint32_t>) struct ValueTraits<T> {
  static constexpr std::string_view name = sizeof(T) == 8 ? "U64" : "U32";
  static constexpr NumberKind number = NumberKind::Unsigned;
  static constexpr T lowest = 0;
  static constexpr T highest = static_cast<T>(-1);
  [[nodiscard]] static vesk::expected<T, ReadError> read(std::string_view word) noexcept {
    auto n = detail::read_unsigned(word, static_cast<T>(-1));
    if (!n) return vesk::unexpected(n.error());
    return static_cast<T>(*n);
  }
  static void write(std::string& out, T value) { detail::write_unsigned(out, value); }
};

// Decimal digits with an optional leading '-' (no '+'). Where such a value is expected,
// "-5" is that value, not an option word (see Command for the exact rule).
template <>
struct ValueTraits<std::int64_t> {
  static constexpr std::string_view name = "I64";
  static constexpr bool negative_numbers = true;
  static constexpr NumberKind number = NumberKind::Signed;
  static constexpr std::int64_t lowest = -9223372036854775807 - 1;
  static constexpr std::int64_t highest = 9223372036854775807;
  [[nodiscard]] static vesk::expected<std::int64_t, ReadError> read(
      std::string_view word) noexcept {
    return detail::read_signed(word);
  }
  static void write(std::string& out, std::int64_t value) { detail::write_signed(out, value); }
};

// A decimal number, as "1.5", "-2", ".5", "1e-3" or "6.02E23": digits with at most one
// '.', an optional leading '-' and an optional exponent; never "inf", "nan", hexadecimal
// or the locale's decimal comma. A number a double cannot hold, too large or too close
// to zero (but not zero), is refused rather than rounded away. Written back in the
// shortest form that reads back to the same double.
template <>
struct ValueTraits<double> {
  static constexpr std::string_view name = "F64";
  static constexpr bool negative_numbers = true;
  static constexpr NumberKind number = NumberKind::Float;
  static constexpr double lowest = -1.7976931348623157e308;
  static constexpr double highest = 1.7976931348623157e308;
  [[nodiscard]] static vesk::expected<double, ReadError> read(std::string_view word) noexcept {
    return detail::read_f64(word);
  }
  static void write(std::string& out, double value) { detail::write_f64(out, value); }
};

namespace detail {
// A file system path type: std::filesystem::path, or one of its shape. Recognised by
// shape so that this header need not include <filesystem>, which costs a build more
// than the rest of the engine: a program with path arguments includes it anyway.
template <class T>
concept PathLike = std::is_class_v<T> && std::is_constructible_v<T, std::string_view> &&
    requires(const T& path) {
  typename T::string_type;
  T::preferred_separator;
  { path.native() } -> std::same_as<const typename T::string_type&>;
  { path.filename() } -> std::same_as<T>;
};

// A path whose native spelling is bytes (POSIX): the word is the path as it stands.
template <class T>
concept BytePath = PathLike<T> && std::is_same_v<typename T::string_type::value_type, char>;
}  // namespace detail

// A path whose native spelling is bytes (POSIX): any non-empty word (it need not be
// UTF-8), taken and written back byte for byte.
//
// A path of wide characters (Windows): any non-empty word of valid UTF-8, converted to
// the system's spelling and back as UTF-8. Words there come from the wide command line
// as UTF-8 (args_from_system), so one that is not UTF-8 names no file the system could
// spell; it is refused (ValueFault::InvalidUtf8) rather than read as mangled text.
//
// Either is completed with the shell's file names.
template <detail::PathLike T>
struct ValueTraits<T> {
  static constexpr std::string_view name = "Path";
  static constexpr ValueCompletion completion = ValueCompletion::Files;
  static constexpr bool quoted = true;
  [[nodiscard]] static ReadError check(std::string_view word) noexcept {
    if (word.empty()) return ReadError(ValueFault::EmptyPath);
    if constexpr (detail::BytePath<T>)
      return ReadError(ValueFault::None);
    else
      return detail::check_text(word);
  }
  [[nodiscard]] static vesk::expected<T, ReadError> read(std::string_view word) {
    if constexpr (detail::BytePath<T>) {
      if (word.empty()) return vesk::unexpected(ReadError(ValueFault::EmptyPath));
      return T(word);
    } else {
      if (const ReadError e = check(word); !e.ok()) return vesk::unexpected(e);
      return T(std::u8string_view(reinterpret_cast<const char8_t*>(word.data()), word.size()));
    }
  }
  static void write(std::string& out, const T& value) {
    if constexpr (detail::BytePath<T>) {
      out += value.native();
    } else {
      const auto text = value.u8string();
      out.append(reinterpret_cast<const char*>(text.data()), text.size());
    }
  }
};

// "true" or "false": the value of a flag (ArgAction::SetTrue).
template <>
struct ValueTraits<bool> {
  static constexpr std::string_view name = "Bool";
  [[nodiscard]] static vesk::expected<bool, ReadError> read(std::string_view word) noexcept {
    if (word == "true") return true;
    if (word == "false") return false;
    return vesk::unexpected(ReadError(ValueFault::NotBool));
  }
  // A checked word is "true" or "false".
  [[nodiscard]] static bool from_checked(std::string_view word) noexcept {
    return word.size() == 4;
  }
  static void write(std::string& out, bool value) { out += value ? "true" : "false"; }
};

}  // namespace vesk::cmdline
