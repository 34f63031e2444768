// File: vesk/cmdline/matches.h
//
// The result of a successful parse for one command: the values each argument id
// received (typed on the line, or its default; a flag always holds one boolean) and at
// most one selected subcommand with a result of its own. Values are taken out by id:
// taking consumes, so a second take of the same id (or of the subcommand) finds nothing.
//
// Example:
//   auto sub = matches.take_subcommand();                 // {"setup", its Matches}
//   auto id = sub->matches.take_one<std::string>("id");   // expected<optional<string>>
//
// Asking for an id the command does not define, or with a type other than the one its
// value type produces, is a defect of the definitions: the take returns an Error of kind
// DefinitionDefect that names the id. The C++ type per value type:
//   Text, Choice -> std::string or std::string_view (a view of the argument word)
//   Path -> std::filesystem::path      U64 -> std::uint64_t
//   U32  -> std::uint32_t              I64 -> std::int64_t
//   Bool -> bool
// A Matches is a handle into the Arena of the parse: copies share the same values. It
// may view the parsed argument array itself (see Command::try_parse).
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <vesk/cmdline/command.h>
#include <vesk/cmdline/error.h>
#include <vesk/cmdline/value_type.h>

namespace cmdline {

namespace detail {
struct MatchNode;

// A converted value: the word it came from, and for numbers and booleans the number
// (an I64 as its two's complement bits).
struct Value {
  std::string_view text;
  std::uint64_t number = 0;
};

// What take_raw found: the values, either converted values or, for a text or path list
// viewed on the command line, the words themselves (both empty: no value); or a defect
// of the definitions, whose error take_defect then makes.
struct RawTake {
  bool defect = false;
  std::span<const Value> values;
  std::span<const std::string_view> words;
};
}  // namespace detail

struct SubcommandMatch;

class Matches {
 public:
  explicit Matches(detail::MatchNode* node) noexcept : node_(node) {}

  // The command this result belongs to.
  Command command() const noexcept;
  // Canonical name of the selected subcommand, if any (and not yet taken).
  std::optional<std::string_view> subcommand_name() const noexcept;
  // Removes the selected subcommand from this result and returns it.
  std::optional<SubcommandMatch> take_subcommand() noexcept;
  // Whether `id` holds a value that has not been taken yet.
  bool contains(std::string_view id) const noexcept;
  // True when the value(s) of `id` came from its default rather than the command line.
  bool is_default(std::string_view id) const noexcept;

  // Removes the entry of `id` and returns its first value, or nothing.
  template <class T>
  [[nodiscard]] std::expected<std::optional<T>, Error> take_one(std::string_view id) {
    using Result = std::expected<std::optional<T>, Error>;
    // Copies into a string, path or error text may fail to allocate: that too is a value.
    try {
      const detail::RawTake raw = take_raw(id, expected_type<T>());
      if (raw.defect) return std::unexpected(take_defect(id, expected_type<T>()));
      // The value is made in its place in the result: a string is copied once.
      if (!raw.words.empty())
        return Result(std::in_place, std::in_place, source<T>(detail::Value{raw.words.front(), 0}));
      if (raw.values.empty()) return Result(std::in_place);
      return Result(std::in_place, std::in_place, source<T>(raw.values.front()));
    } catch (const std::bad_alloc&) {
      return std::unexpected(Error::out_of_memory());
    }
  }

  // Removes the entry of `id` and returns all its values in order, or nothing.
  template <class T>
  [[nodiscard]] std::expected<std::optional<std::vector<T>>, Error> take_many(std::string_view id) {
    try {
      const detail::RawTake raw = take_raw(id, expected_type<T>());
      if (raw.defect) return std::unexpected(take_defect(id, expected_type<T>()));
      if (!raw.words.empty()) {
        // Only text and path lists are viewed as words (take_raw has checked that T
        // is their type): each element is made in place from its word.
        if constexpr (std::is_constructible_v<T, std::string_view>) {
          return std::optional<std::vector<T>>(std::in_place, raw.words.begin(), raw.words.end());
        }
      }
      if (raw.values.empty()) return std::optional<std::vector<T>>();
      std::vector<T> out;
      out.reserve(raw.values.size());
      for (const detail::Value& v : raw.values) {
        if constexpr (std::is_same_v<T, std::string>)
          out.emplace_back(v.text);
        else
          out.emplace_back(source<T>(v));
      }
      return std::optional<std::vector<T>>(std::move(out));
    } catch (const std::bad_alloc&) {
      return std::unexpected(Error::out_of_memory());
    }
  }

 private:
  template <class T>
  static constexpr ValueType expected_type() {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>)
      return ValueType::Text;
    else if constexpr (std::is_same_v<T, std::filesystem::path>)
      return ValueType::Path;
    else if constexpr (std::is_same_v<T, std::uint64_t>)
      return ValueType::U64;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
      return ValueType::U32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
      return ValueType::I64;
    else if constexpr (std::is_same_v<T, bool>)
      return ValueType::Bool;
    else
      static_assert(sizeof(T) == 0, "unsupported value type");
  }
  // What a T is made from: the word for texts and paths, else the number.
  template <class T>
  static auto source(const detail::Value& v) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
                  std::is_same_v<T, std::filesystem::path>)
      return v.text;
    else if constexpr (std::is_same_v<T, bool>)
      return v.number != 0;
    else
      return static_cast<T>(v.number);
  }

  // Marks the entry of `id` taken and returns its values; a defect when `id` is not
  // defined on the command or its value type is not `type` (a Choice is taken as Text:
  // its value is the word).
  detail::RawTake take_raw(std::string_view id, ValueType type) noexcept;
  // The DefinitionDefect error of a take that take_raw found to be a defect. Throws only
  // std::bad_alloc, while making the text.
  Error take_defect(std::string_view id, ValueType type) const;

  detail::MatchNode* node_;
};

struct SubcommandMatch {
  std::string_view name;  // canonical, also when an alias was typed
  Matches matches;
};

}  // namespace cmdline
