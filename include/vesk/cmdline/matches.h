// SPDX-License-Identifier: MIT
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
// Asking for an id the command does not define, or as a type whose kind is not the
// argument's (value_traits.h: a text argument may be taken as std::string or
// std::string_view, every other type only as itself), is a defect of the definitions:
// the take returns an Error of kind DefinitionDefect whose subject is the id (a failed
// allocation: OutOfMemory). Values are kept as the words they came from and made into T
// by its ValueTraits when taken.
// A Matches is a handle into the Arena of the parse: copies share the same values. It
// may view the parsed argument array itself (see Command::try_parse).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/command.h>
#include <vesk/cmdline/error.h>
#include <vesk/cmdline/value_origin.h>
#include <vesk/cmdline/value_traits.h>
#include <vesk/expected.h>

namespace vesk::cmdline {

namespace detail {
struct MatchNode;

// What take_raw found: the words of the values (none: no value), or a defect of the
// definitions, whose error take_defect then makes.
struct RawTake {
  bool defect = false;
  std::span<const std::string_view> words;
};
}  // namespace detail

struct SubcommandMatch;

class Matches {
 public:
  explicit Matches(detail::MatchNode* node) noexcept : node_(node) {}

  // The command this result belongs to.
  [[nodiscard]] Command command() const noexcept;
  // Canonical name of the selected subcommand, if any (and not yet taken).
  [[nodiscard]] std::optional<std::string_view> subcommand_name() const noexcept;
  // Removes the selected subcommand from this result and returns it.
  [[nodiscard]] std::optional<SubcommandMatch> take_subcommand() noexcept;
  // Whether `id` holds a value that has not been taken yet.
  [[nodiscard]] bool contains(std::string_view id) const noexcept;
  // True when the value(s) of `id` came from its default rather than the command line.
  [[nodiscard]] bool is_default(std::string_view id) const noexcept;
  // Where the value(s) of `id` came from; None when it holds none (or was taken).
  [[nodiscard]] ValueOrigin origin(std::string_view id) const noexcept;

  // Removes the entry of `id` and returns its first value, or nothing.
  template <CommandLineValue T>
  [[nodiscard]] vesk::expected<std::optional<T>, Error> take_one(std::string_view id) {
    using Result = vesk::expected<std::optional<T>, Error>;
    // Copies into a string, path or error text may fail to allocate: that too is a value.
    try {
      const detail::RawTake raw = take_raw(id, kind_for<T>());
      if (raw.defect) return vesk::unexpected(take_defect(id, kind_for<T>()));
      if (raw.words.empty()) return Result(std::in_place);
      // The value is made in its place in the result: a string is copied once.
      auto value = detail::read_checked<T>(raw.words.front());
      if (!value) return vesk::unexpected(read_defect(id, raw.words.front(), value.error()));
      return Result(std::in_place, std::in_place, std::move(*value));
    } catch (const std::bad_alloc&) {
      return vesk::unexpected(Error::out_of_memory());
    }
  }

  // Removes the entry of `id` and returns all its values in order, or nothing.
  template <CommandLineValue T>
  [[nodiscard]] vesk::expected<std::optional<std::vector<T>>, Error> take_many(
      std::string_view id) {
    try {
      const detail::RawTake raw = take_raw(id, kind_for<T>());
      if (raw.defect) return vesk::unexpected(take_defect(id, kind_for<T>()));
      if (raw.words.empty()) return std::optional<std::vector<T>>();
      std::vector<T> out;
      out.reserve(raw.words.size());
      for (const std::string_view word : raw.words) {
        // A type read through another (a string through its word's view) is made in its
        // place from that one's value.
        auto value = detail::read_checked<detail::TakenAs<T>>(word);
        if (!value) return vesk::unexpected(read_defect(id, word, value.error()));
        out.emplace_back(std::move(*value));
      }
      return std::optional<std::vector<T>>(std::move(out));
    } catch (const std::bad_alloc&) {
      return vesk::unexpected(Error::out_of_memory());
    }
  }

 private:
  // Marks the entry of `id` taken and returns its words; a defect when `id` is not
  // defined on the command or its value kind is not `kind`.
  detail::RawTake take_raw(std::string_view id, const ValueKind* kind) noexcept;
  // The DefinitionDefect error of a take that take_raw found to be a defect.
  Error take_defect(std::string_view id, const ValueKind* kind) const;
  // A word the parse passed that the type's read then refused: its check and read
  // disagree, a defect of the type.
  Error read_defect(std::string_view id, std::string_view word, const ReadError& why) const;

  detail::MatchNode* node_;
};

struct SubcommandMatch {
  std::string_view name;  // canonical, also when an alias was typed
  Matches matches;
};

}  // namespace vesk::cmdline
