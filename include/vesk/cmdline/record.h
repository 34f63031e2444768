// SPDX-License-Identifier: MIT
// File: vesk/cmdline/record.h
//
// A program's command line as plain structs: one struct per command, its fields filled
// by the arguments named in one line each, and a std::variant of such structs for a
// command's subcommands. From that one description the engine gives the command itself
// (record_command.h), the parse into the record (record_take.h), the record back to an
// argument vector (record_args.h), a one-line debug rendering (record_render.h) and the
// argument group of a command.
//
// Example: a record that is its command line, declared in its own body
//   using vesk::cmdline::field;
//   struct Add {
//     std::uint32_t priority = 1;
//     std::vector<std::string> title;
//
//     static constexpr auto vesk_command = vesk::cmdline::CommandInfo("add").about("Add an item");
//     static constexpr auto vesk_fields = std::tuple{
//         field(&Add::priority, "-p, --priority <N>", "Priority, 0 is the highest"),
//         field(&Add::title, "title <TITLE>", "What to do").required().trailing()};
//   };
//   cmdline::Command add = cmdline::build_command<Add>(arena);
//
// (`vesk_groups` too, where it has groups: record_command.h). The names carry a prefix so
// that they never meet a member of the record's own. The declarations are read where the
// body is, so the ValueTraits of a program's own value type come before the record. For a
// struct that cannot say it itself (one of another library), the same declarations go in
// a specialisation of RecordTraits, without the prefix:
//   template <>
//   struct vesk::cmdline::RecordTraits<Add> {
//     static constexpr auto command = CommandInfo("add").about("Add an item");
//     static constexpr auto fields = std::tuple{...};
//   };
//
// A record taken from a grammar written by hand names its command and each field's
// argument id instead (the grammar must then agree: record_check.h):
//     static constexpr std::string_view name = "Add";        // in the debug rendering
//     static constexpr std::string_view subcommand = "add";  // as an alternative of a variant
//     static constexpr auto fields = std::tuple{field("priority", &Add::priority), ...};
//
// The shapes a field may have are in record_field.h.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include <vesk/cmdline/arg_group.h>
#include <vesk/cmdline/command_info.h>
#include <vesk/cmdline/record_field.h>

namespace vesk::cmdline {

// Specialised by a program for a record that does not declare itself in its own body;
// see the top of this file.
template <class T>
struct RecordTraits {};

namespace detail {
// A record whose body declares its command line: `vesk_command` and `vesk_fields`, and
// `vesk_groups` where it has any, as static constexpr members (the traits' names with a
// prefix that no member of the record's own meets: `command` is a common field name).
template <class T>
concept DeclaresItself = requires {
  { T::vesk_command } -> std::convertible_to<const CommandInfo&>;
  T::vesk_fields;
};
template <class T>
struct OwnGroups {};
template <class T>
requires requires {
  T::vesk_groups;
}
struct OwnGroups<T> {
  static constexpr auto groups = T::vesk_groups;
};
}  // namespace detail

// The traits of a record that declares itself are its own declarations.
template <detail::DeclaresItself T>
struct RecordTraits<T> : detail::OwnGroups<T> {
  static constexpr auto command = T::vesk_command;
  static constexpr auto fields = T::vesk_fields;
};

namespace detail {
template <class T>
concept HasFields = requires {
  RecordTraits<T>::fields;
};
template <class T>
concept DeclaresCommand = requires {
  { RecordTraits<T>::command } -> std::convertible_to<const CommandInfo&>;
};
template <class T>
concept NamesRecord = requires {
  { RecordTraits<T>::name } -> std::convertible_to<std::string_view>;
};
template <class T>
concept NamesSubcommand = requires {
  { RecordTraits<T>::subcommand } -> std::convertible_to<std::string_view>;
};
}  // namespace detail

template <class T>
concept Record = detail::HasFields<T> &&(detail::DeclaresCommand<T> || detail::NamesRecord<T>);

// A record that is one alternative of a set of subcommands.
template <class T>
concept SubcommandRecord = Record<T> &&(detail::DeclaresCommand<T> || detail::NamesSubcommand<T>);

// The record's name in the debug rendering: as named, else its command's name.
template <Record T>
inline constexpr std::string_view record_name = [] {
  if constexpr (requires { RecordTraits<T>::name; })
    return std::string_view(RecordTraits<T>::name);
  else
    return RecordTraits<T>::command.name();
}();

// The name of the subcommand a record of a set is taken from.
template <SubcommandRecord T>
inline constexpr std::string_view subcommand_name = [] {
  if constexpr (requires { RecordTraits<T>::subcommand; })
    return std::string_view(RecordTraits<T>::subcommand);
  else
    return RecordTraits<T>::command.name();
}();

namespace detail {
template <class V>
inline constexpr bool is_record_set = false;
template <class... Ts>
inline constexpr bool is_record_set<std::variant<Ts...>> = (SubcommandRecord<Ts> && ...);
}  // namespace detail

// A std::variant of subcommand records: what a command with subcommands parses into.
template <class V>
concept RecordSet = detail::is_record_set<V>;

// Calls fn(field) for every field of T in declaration order, as long as fn returns true;
// false when fn stopped the walk.
template <Record T, class Fn>
constexpr bool for_each_field(Fn&& fn) {
  return std::apply([&](const auto&... f) { return (fn(f) && ...); }, RecordTraits<T>::fields);
}

// The argument ids of T's fields, in order.
template <Record T>
inline constexpr auto field_ids =
    std::apply([](const auto&... f) { return std::array<std::string_view, sizeof...(f)>{f.id...}; },
               RecordTraits<T>::fields);

// The argument group of a record's command: named after the record, holding every field's
// id, several members allowed, not required.
template <Record T>
[[nodiscard]] constexpr ArgGroup record_group() noexcept {
  return ArgGroup(record_name<T>).template args<field_ids<T>>().multiple().required(false);
}

// The subcommand names of a record set's alternatives, in order.
template <RecordSet V>
inline constexpr auto subcommand_names = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<std::string_view, sizeof...(I)>{
      subcommand_name<std::variant_alternative_t<I, V>>...};
}
(std::make_index_sequence<std::variant_size_v<V>>{});

// The alternative of V named `name`, or std::variant_size_v<V>. A grammar that names
// each subcommand by the very literal of its record matches at the first look.
template <RecordSet V>
[[nodiscard]] std::size_t subcommand_index(std::string_view name) noexcept {
  const auto& names = subcommand_names<V>;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].data() == name.data() && names[i].size() == name.size()) return i;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return i;
  }
  return names.size();
}

}  // namespace vesk::cmdline
