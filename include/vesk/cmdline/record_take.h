// SPDX-License-Identifier: MIT
// File: vesk/cmdline/record_take.h
//
// A parse result into a record (record.h): every field taken out of the Matches in
// declaration order, by the shape of its type, in one loop. For a record set, the
// selected subcommand is taken and its alternative found by name. The first field that
// fails ends the take; values nobody asked for are dropped (check_record, in
// record_check.h, finds such disagreements in a test).
//
// Example:
//   auto matches = root.try_parse(argv);
//   vesk::expected<Command, cmdline::Error> c = cmdline::take_record<Command>(*matches);
//   // or both steps at once:
//   vesk::expected<Command, cmdline::Error> c = cmdline::parse_record<Command>(root, argv);
//
// Errors, in the parser's wording: MissingSubcommand (subject: the command path) and
// InvalidSubcommand (a subcommand the set has no record for; subject: its name),
// MissingRequiredArgument (a plain field whose argument gave nothing; subject: its id),
// or a DefinitionDefect when the records and the grammar disagree on an id or a type
// (subject: the id); OutOfMemory.
#pragma once

#include <array>
#include <cstddef>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include <vesk/cmdline/command.h>
#include <vesk/cmdline/error.h>
#include <vesk/cmdline/matches.h>
#include <vesk/cmdline/record.h>
#include <vesk/cmdline/value_source.h>
#include <vesk/expected.h>

namespace vesk::cmdline {

namespace detail {

// MissingSubcommand for `command`, named as the parser names it.
Error record_missing_subcommand(Command command);

template <RecordSet V>
bool take_set(Matches& matches, V& out, std::optional<Error>& error);

// One field, by the shape of its type.
template <class FieldType>
bool take_field(Matches& matches, std::string_view id, FieldType& field,
                std::optional<Error>& error) {
  if constexpr (RecordSet<FieldType>) {
    return take_set(matches, field, error);
  } else if constexpr (is_origin_field<FieldType>) {
    // Asked first: the take empties the entry.
    field.origin = matches.origin(id);
    return take_field(matches, id, field.value, error);
  } else if constexpr (std::is_same_v<FieldType, Count>) {
    return take_field(matches, id, field.times, error);
  } else if constexpr (is_list_field<FieldType>) {
    auto taken = matches.take_many<typename FieldType::value_type>(id);
    if (!taken) {
      error.emplace(std::move(taken.error()));
      return false;
    }
    if (*taken) field = std::move(**taken);
    return true;
  } else if constexpr (is_optional_field<FieldType>) {
    auto taken = matches.take_one<TakenAs<typename FieldType::value_type>>(id);
    if (!taken) {
      error.emplace(std::move(taken.error()));
      return false;
    }
    if (*taken)
      field.emplace(std::move(**taken));
    else
      field.reset();
    return true;
  } else {
    // A text is taken as a view, so that it is copied once, straight into the field.
    auto taken = matches.take_one<TakenAs<FieldType>>(id);
    if (!taken) {
      error.emplace(std::move(taken.error()));
      return false;
    }
    if (!*taken) {
      error.emplace(Error::missing_required(id));
      return false;
    }
    field = std::move(**taken);
    return true;
  }
}

template <Record R>
bool take_fields(Matches& matches, R& record, std::optional<Error>& error) {
  return for_each_field<R>(
      [&](const auto& f) { return take_field(matches, f.id, record.*f.member, error); });
}

// Fills alternative I of `out`, made in place: no record is moved on its way out.
template <class V, std::size_t I>
bool take_alternative(Matches& matches, V& out, std::optional<Error>& error) {
  return take_fields(matches, out.template emplace<I>(), error);
}

template <RecordSet V>
bool take_set(Matches& matches, V& out, std::optional<Error>& error) {
  std::optional<SubcommandMatch> sub = matches.take_subcommand();
  if (!sub) {
    error.emplace(record_missing_subcommand(matches.command()));
    return false;
  }
  using Filler = bool (*)(Matches&, V&, std::optional<Error>&);
  static constexpr auto kFillers = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Filler, sizeof...(I)>{&take_alternative<V, I>...};
  }
  (std::make_index_sequence<std::variant_size_v<V>>{});
  const std::size_t index = subcommand_index<V>(sub->name);
  if (index == kFillers.size()) {
    error.emplace(Error::invalid_subcommand(sub->name, {}));
    return false;
  }
  return kFillers[index](sub->matches, out, error);
}

}  // namespace detail

// Fills `out` from `matches`: nothing, or the error. `out` is made in place (a record set
// holds the alternative taken); after an error it is partly filled.
template <class T>
requires Record<T> || RecordSet<T>
[[nodiscard]] std::optional<Error> take_record_into(Matches& matches, T& out) noexcept {
  try {
    std::optional<Error> error;
    if constexpr (RecordSet<T>)
      detail::take_set(matches, out, error);
    else
      detail::take_fields(matches, out, error);
    return error;
  } catch (const std::bad_alloc&) {
    return Error::out_of_memory();
  }
}

// The record of `matches`, or the error.
template <class T>
requires(Record<T> || RecordSet<T>) &&
    std::is_default_constructible_v<T> [[nodiscard]] vesk::expected<T, Error> take_record(
        Matches& matches) noexcept {
  try {
    vesk::expected<T, Error> out(std::in_place);
    if (std::optional<Error> error = take_record_into(matches, *out))
      return vesk::unexpected(std::move(*error));
    return out;
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  }
}

// The record of the line `argv` parsed against `root` (values the line leaves out from
// `source`, when given, as try_parse takes them), or the error: the parse's (help and
// version requests among them), or the take's, which for a tree built from the records
// (build_command) can only be a defect of the program.
template <class T>
requires(Record<T> || RecordSet<T>) &&
    std::is_default_constructible_v<T> [[nodiscard]] vesk::expected<T, Error> parse_record(
        const Command& root, std::span<const std::string_view> argv,
        const ValueSource* source = nullptr) noexcept {
  try {
    auto parsed = source != nullptr ? root.try_parse(argv, *source) : root.try_parse(argv);
    if (!parsed) return vesk::unexpected(std::move(parsed.error()));
    return take_record<T>(*parsed);
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  }
}

}  // namespace vesk::cmdline
