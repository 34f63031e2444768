// File: cli/convert.cpp
//
// The conversion is driven entirely by the record descriptions: the variant is found by
// its subcommand name, and each field is taken by the way its type implies.

#include <vesk/cli/convert.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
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

// What a field of type T is taken as: a text as a view of its word, so that it is copied
// once, straight into the field.
template <class T>
using TakenAs = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

// A required value: text, flag or integer.
template <class T>
bool take_required(Matches& matches, std::string_view id, T& field, std::optional<Error>& error) {
  auto taken = matches.take_one<TakenAs<T>>(id);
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
  auto taken = matches.take_one<TakenAs<T>>(id);
  if (!taken) {
    error.emplace(std::move(taken.error()));
    return false;
  }
  if (*taken)
    field.emplace(std::move(**taken));
  else
    field.reset();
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
bool convert_set(Matches& matches, Variant& out, std::optional<Error>& error);

// The nested group: converted from the same parse result, which holds its subcommand.
bool take(Matches& matches, std::string_view /*id*/, LiveCommands& field,
          std::optional<Error>& error) {
  return convert_set(matches, field, error);
}

// Fills alternative I of `out`, made in place: no record is moved on its way out.
template <class Variant, std::size_t I>
bool fill(Matches& matches, Variant& out, std::optional<Error>& error) {
  using Record = std::variant_alternative_t<I, Variant>;
  Record& record = out.template emplace<I>();
  return for_each_field<Record>(
      [&](const auto& field) { return take(matches, field.id, record.*field.member, error); });
}

template <class Variant, std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> names_of(std::index_sequence<I...>) {
  return {Description<std::variant_alternative_t<I, Variant>>::subcommand...};
}

template <class Variant>
inline constexpr auto kNames =
    names_of<Variant>(std::make_index_sequence<std::variant_size_v<Variant>>{});

// The alternative named `name`, or the number of alternatives. The grammar names each
// subcommand by the very literal of its description, so the views mostly match at once.
template <class Variant>
std::size_t index_of(std::string_view name) noexcept {
  const auto& names = kNames<Variant>;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].data() == name.data() && names[i].size() == name.size()) return i;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return i;  // rows in declaration order: the first equal wins
  }
  return names.size();
}

template <class Variant, std::size_t... I>
constexpr auto fillers_of(std::index_sequence<I...>) {
  using Filler = bool (*)(Matches&, Variant&, std::optional<Error>&);
  return std::array<Filler, sizeof...(I)>{&fill<Variant, I>...};
}

template <class Variant>
bool convert_set(Matches& matches, Variant& out, std::optional<Error>& error) {
  std::optional<cmdline::SubcommandMatch> sub = matches.take_subcommand();
  if (!sub) {
    error.emplace(missing_subcommand());
    return false;
  }
  static constexpr auto kFillers =
      fillers_of<Variant>(std::make_index_sequence<std::variant_size_v<Variant>>{});
  const std::size_t index = index_of<Variant>(sub->name);
  if (index == kFillers.size()) {
    error.emplace(unrecognized_subcommand(sub->name));
    return false;
  }
  return kFillers[index](sub->matches, out, error);
}

// A public conversion: values only, also when memory runs out.
template <class Variant>
std::expected<Variant, Error> convert(Matches& matches) try {
  Variant out;
  std::optional<Error> error;
  if (!convert_set(matches, out, error)) return std::unexpected(std::move(*error));
  return out;
} catch (const std::bad_alloc&) {
  return std::unexpected(Error::out_of_memory());
}

}  // namespace

std::expected<Commands, Error> convert_commands(Matches& matches) {
  return convert<Commands>(matches);
}

std::expected<LiveCommands, Error> convert_live_commands(Matches& matches) {
  return convert<LiveCommands>(matches);
}

std::optional<Error> convert_commands_into(Matches& matches, Commands& out) try {
  std::optional<Error> error;
  convert_set(matches, out, error);
  return error;
} catch (const std::bad_alloc&) {
  return Error::out_of_memory();
}

bool is_top_level_name(std::string_view name) noexcept {
  return index_of<Commands>(name) < kNames<Commands>.size();
}

}  // namespace cli
