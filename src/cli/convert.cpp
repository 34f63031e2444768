// File: cli/convert.cpp
//
// The conversion is driven entirely by the record descriptions: the variant is found by
// its subcommand name, and each field is taken by the way its type implies.

#include <vesk/cli/convert.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <vesk/cli/descriptions.h>

namespace cli {

using cmdline::Error;
using cmdline::ErrorKind;
using cmdline::Matches;

namespace {

Error missing_subcommand() {
  return Error(ErrorKind::MissingSubcommand, "a subcommand is required but one was not provided");
}

Error unrecognized_subcommand(std::string_view name) {
  Error error(ErrorKind::InvalidSubcommand,
              "the subcommand '" + std::string(name) + "' wasn't recognized");
  error.with_context(cmdline::ContextKind::InvalidSubcommand, std::string(name));
  return error;
}

Error missing_argument(std::string_view id) {
  return Error(ErrorKind::MissingRequiredArgument,
               "the following required argument was not provided: " + std::string(id));
}

// One overload per field type: each takes the field's value(s) out of `matches`, or
// leaves an error in `error` and returns false.

// A required value: text, flag or integer.
template <class T>
bool take_required(Matches& matches, std::string_view id, T& field, std::optional<Error>& error) {
  auto taken = matches.take_one<T>(id);
  if (!taken) {
    error.emplace(std::move(taken.error()));
    return false;
  }
  if (!*taken) {
    error.emplace(missing_argument(id));
    return false;
  }
  field = std::move(**taken);
  return true;
}

bool take(Matches& m, std::string_view id, std::string& f, std::optional<Error>& e) {
  return take_required(m, id, f, e);
}
bool take(Matches& m, std::string_view id, bool& f, std::optional<Error>& e) {
  return take_required(m, id, f, e);
}
bool take(Matches& m, std::string_view id, std::uint64_t& f, std::optional<Error>& e) {
  return take_required(m, id, f, e);
}
bool take(Matches& m, std::string_view id, std::uint32_t& f, std::optional<Error>& e) {
  return take_required(m, id, f, e);
}

// An optional value: absent when the id received none.
template <class T>
bool take(Matches& matches, std::string_view id, std::optional<T>& field,
          std::optional<Error>& error) {
  auto taken = matches.take_one<T>(id);
  if (!taken) {
    error.emplace(std::move(taken.error()));
    return false;
  }
  field = std::move(*taken);
  return true;
}

// A list: empty when the id received none.
bool take(Matches& matches, std::string_view id, std::vector<std::string>& field,
          std::optional<Error>& error) {
  auto taken = matches.take_many<std::string>(id);
  if (!taken) {
    error.emplace(std::move(taken.error()));
    return false;
  }
  if (*taken) field = std::move(**taken);
  return true;
}

template <class Variant>
std::expected<Variant, Error> convert_set(Matches& matches);

// The nested group: converted from the same parse result, which holds its subcommand.
bool take(Matches& matches, std::string_view /*id*/, LiveCommands& field,
          std::optional<Error>& error) {
  auto live = convert_set<LiveCommands>(matches);
  if (!live) {
    error.emplace(std::move(live.error()));
    return false;
  }
  field = std::move(*live);
  return true;
}

template <class Record>
std::expected<Record, Error> build(Matches& matches) {
  Record record{};
  std::optional<Error> error;
  const bool complete = for_each_field<Record>(
      [&](const auto& field) { return take(matches, field.id, record.*field.member, error); });
  if (!complete) return std::unexpected(std::move(*error));
  return record;
}

template <class Variant, std::size_t... I>
std::expected<Variant, Error> build_named(std::string_view name, Matches& matches,
                                          std::index_sequence<I...>) {
  std::optional<std::expected<Variant, Error>> result;
  // Rows are compared in declaration order; the first equal name wins.
  const bool found =
      ((name == Description<std::variant_alternative_t<I, Variant>>::subcommand &&
        (result.emplace(build<std::variant_alternative_t<I, Variant>>(matches)), true)) ||
       ...);
  if (!found) return std::unexpected(unrecognized_subcommand(name));
  return std::move(*result);
}

template <class Variant>
std::expected<Variant, Error> convert_set(Matches& matches) {
  std::optional<cmdline::SubcommandMatch> sub = matches.take_subcommand();
  if (!sub) return std::unexpected(missing_subcommand());
  return build_named<Variant>(sub->name, sub->matches,
                              std::make_index_sequence<std::variant_size_v<Variant>>{});
}

template <std::size_t... I>
bool names_one_of(std::string_view name, std::index_sequence<I...>) noexcept {
  return ((name == Description<std::variant_alternative_t<I, Commands>>::subcommand) || ...);
}

}  // namespace

std::expected<Commands, Error> convert_commands(Matches& matches) {
  return convert_set<Commands>(matches);
}

std::expected<LiveCommands, Error> convert_live_commands(Matches& matches) {
  return convert_set<LiveCommands>(matches);
}

bool is_top_level_name(std::string_view name) noexcept {
  return names_one_of(name, std::make_index_sequence<std::variant_size_v<Commands>>{});
}

}  // namespace cli
