// File: vesk/cmdline/record.h
//
// A program's command line as plain structs: one struct per command, its fields filled
// by the arguments named in one line each, and a std::variant of such structs for a
// command's subcommands. From that one description the engine gives the parse into the
// record (record_take.h), the record back to an argument vector (record_args.h), a
// one-line debug rendering (record_render.h) and the argument group of a command.
//
// Example:
//   struct Add {
//     std::uint32_t priority = 0;
//     std::vector<std::string> title;
//   };
//   template <>
//   struct vesk::cmdline::RecordTraits<Add> {
//     static constexpr std::string_view name = "Add";        // in the debug rendering
//     static constexpr std::string_view subcommand = "add";  // as an alternative of a variant
//     static constexpr auto fields =
//         std::tuple{cmdline::field("priority", &Add::priority), cmdline::field("title",
//         &Add::title)};
//   };
//
// A field is a value type (value_traits.h) the argument must give, a std::optional of one
// (absent when not given), a std::vector of one (a list, empty when not given), bool for
// a flag, or a std::variant of records: the subcommand of the command, taken from the same
// parse result.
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

namespace vesk::cmdline {

// A record field: the id of the argument that fills it (also its name in the debug
// rendering) and the member it lands in.
template <class Record, class Member>
struct Field {
  std::string_view id;
  Member Record::*member;
};

template <class Record, class Member>
[[nodiscard]] constexpr Field<Record, Member> field(std::string_view id,
                                                    Member Record::*member) noexcept {
  return {id, member};
}

// Specialised by a program for each of its records; see the top of this file.
template <class T>
struct RecordTraits;

template <class T>
concept Record = requires {
  { RecordTraits<T>::name } -> std::convertible_to<std::string_view>;
  RecordTraits<T>::fields;
};

// A record that is one alternative of a set of subcommands.
template <class T>
concept SubcommandRecord = Record<T> && requires {
  { RecordTraits<T>::subcommand } -> std::convertible_to<std::string_view>;
};

namespace detail {
template <class V>
inline constexpr bool is_record_set = false;
template <class... Ts>
inline constexpr bool is_record_set<std::variant<Ts...>> = (SubcommandRecord<Ts> && ...);
}  // namespace detail

// The shapes of a field besides a value and a record set: an optional value (absent when
// not given) and a list.
template <class T>
inline constexpr bool is_optional_field = false;
template <class T>
inline constexpr bool is_optional_field<std::optional<T>> = true;
template <class T>
inline constexpr bool is_list_field = false;
template <class T, class A>
inline constexpr bool is_list_field<std::vector<T, A>> = true;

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
  return ArgGroup(RecordTraits<T>::name).template args<field_ids<T>>().multiple().required(false);
}

// The subcommand names of a record set's alternatives, in order.
template <RecordSet V>
inline constexpr auto subcommand_names = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<std::string_view, sizeof...(I)>{
      RecordTraits<std::variant_alternative_t<I, V>>::subcommand...};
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
