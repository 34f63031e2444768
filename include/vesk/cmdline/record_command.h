// SPDX-License-Identifier: MIT
// File: vesk/cmdline/record_command.h
//
// The command of a record that declares it (record.h): its own attributes from
// RecordTraits<T>::command (CommandInfo), an argument for each field as declared
// (record_field.h), its groups, and a subcommand for each alternative of its variant
// field, built the same way. The records are then the only place the command line is
// written: the take, the way back to a line, the checks and the help all follow.
//
//   template <>
//   struct vesk::cmdline::RecordTraits<List> {
//     static constexpr auto command = CommandInfo("list").about("List items").alias("ls");
//     static constexpr auto fields = std::tuple{
//         field(&List::json, "--json", "Print JSON"),
//         field(&List::long_, "-l, --long", "Print every column")};
//     // At most one of the two; by member, so a typo does not compile.
//     static constexpr auto groups = std::tuple{group("format", &List::json, &List::long_)};
//   };
//   cmdline::Arena arena;
//   cmdline::Command root = cmdline::build_command<Cli>(arena);
//
// Every argument, relation and group is resolved as the program compiles, into one
// constant table per record that the tree views. Only a default is made at run time:
// the member's initialiser, written by its ValueTraits into the arena (a record with such
// a field has its table copied once into the arena to carry it). A command with a
// variant field requires its subcommand, as the take does.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/arg_group.h>
#include <vesk/cmdline/command.h>
#include <vesk/cmdline/command_info.h>
#include <vesk/cmdline/record.h>
#include <vesk/cmdline/value_traits.h>

namespace vesk::cmdline {

// A group of a record's fields (ArgGroup), its members named by member. By default at
// most one of them may be given; multiple() and required() as ArgGroup's.
template <class Record, class... Members>
struct FieldGroup {
  ArgGroup group;
  std::tuple<Members Record::*...> members;

  constexpr FieldGroup& multiple(bool on = true) noexcept {
    group.multiple(on);
    return *this;
  }
  constexpr FieldGroup& required(bool on = true) noexcept {
    group.required(on);
    return *this;
  }
};

template <class Record, class... Members>
[[nodiscard]] constexpr FieldGroup<Record, Members...> group(
    std::string_view id, Members Record::*... members) noexcept {
  return {ArgGroup(id), {members...}};
}

namespace detail {

// Not constexpr: a relation or a group naming a member that is no field of the record
// stops the compilation here.
void member_is_not_a_field_of_the_record();

// The id of the field of R whose member is `member`.
template <Record R, class Pointer>
constexpr std::string_view field_id_of(Pointer member) noexcept {
  std::string_view id;
  bool found = false;
  for_each_field<R>([&](const auto& f) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(f.member)>, Pointer>) {
      if (f.member == member) {
        id = f.id;
        found = true;
      }
    }
    return !found;
  });
  if (!found) member_is_not_a_field_of_the_record();
  return id;
}

template <class FieldType>
struct FieldMember;
template <class R, class M, class... Links>
struct FieldMember<Field<R, M, Links...>> {
  using type = M;
};
// The member type of a field.
template <class FieldType>
using member_of = typename FieldMember<std::remove_cvref_t<FieldType>>::type;

// Whether field I of R gives an argument (every field but the subcommands).
template <Record R, std::size_t I>
inline constexpr bool gives_arg =
    !is_variant<member_of<decltype(std::get<I>(RecordTraits<R>::fields))>>;

template <Record R>
inline constexpr std::size_t field_count = std::tuple_size_v<decltype(RecordTraits<R>::fields)>;

// The indices of R's fields that give an argument, in order.
template <Record R>
inline constexpr auto arg_fields = []<std::size_t... I>(std::index_sequence<I...>) {
  constexpr std::size_t n = (std::size_t{gives_arg<R, I>} + ... + 0);
  std::array<std::size_t, n> out{};
  std::size_t k = 0;
  ((gives_arg<R, I> ? (out[k++] = I, 0) : 0), ...);
  return out;
}
(std::make_index_sequence<field_count<R>>{});

template <Record R, class FieldType>
constexpr Arg resolved_arg(const FieldType& f) noexcept {
  Arg arg = f.declared_arg();
  std::apply(
      [&](const auto&... link) {
        (
            [&] {
              const std::string_view other = field_id_of<R>(link.member);
              if (link.kind == Relation::ConflictsWith) arg.conflicts_with(other);
              if (link.kind == Relation::Requires) arg.requires_arg(other);
              if (link.kind == Relation::RequiredUnless) arg.required_unless(other);
            }(),
            ...);
      },
      f.links);
  return arg;
}

// The arguments of R's command, relations resolved, defaults not yet written.
template <Record R>
inline constexpr auto declared_args = []<std::size_t... K>(std::index_sequence<K...>) {
  return std::array<Arg, sizeof...(K)>{
      resolved_arg<R>(std::get<arg_fields<R>[K]>(RecordTraits<R>::fields))...};
}
(std::make_index_sequence<arg_fields<R>.size()>{});

// The ids of group G of R, a constant the group views.
template <Record R, std::size_t G>
inline constexpr auto group_ids = std::apply(
    [](auto... member) {
      return std::array<std::string_view, sizeof...(member)>{field_id_of<R>(member)...};
    },
    std::get<G>(RecordTraits<R>::groups).members);

template <Record R>
void add_groups(Command& command) {
  constexpr std::size_t n = std::tuple_size_v<decltype(RecordTraits<R>::groups)>;
  [&]<std::size_t... G>(std::index_sequence<G...>) {
    (command.group(
         ArgGroup(std::get<G>(RecordTraits<R>::groups).group).template args<group_ids<R, G>>()),
     ...);
  }
  (std::make_index_sequence<n>{});
}

// Whether a field of shape M may take its default from the member's initialiser.
// (An optional is absent when not given and a list empty: neither has a default.)
template <class M>
inline constexpr bool may_default =
    !is_optional_field<M> && !is_list_field<M> && !std::is_same_v<M, Count> && !is_variant<M>;

template <Record R>
inline constexpr bool has_initial_defaults = []<std::size_t... K>(std::index_sequence<K...>) {
  return (may_default<typename Unwrapped<
              member_of<decltype(std::get<arg_fields<R>[K]>(RecordTraits<R>::fields))>>::type> ||
          ... || false);
}
(std::make_index_sequence<arg_fields<R>.size()>{});

// Gives `arg` the default `text`, copied into the arena that holds the tree.
void set_default(Arena& arena, Arg& arg, const std::string& text);

// The default the initial value `value` of a member gives, if any.
template <class M>
void write_initial_default(Arena& arena, Arg& arg, const M& value, std::string& text) {
  if constexpr (is_origin_field<M>) {
    write_initial_default(arena, arg, value.value, text);
  } else if constexpr (std::is_same_v<M, bool>) {
    if (value) arg.default_value("true");
  } else if constexpr (may_default<M>) {
    if (arg.is_required()) return;
    text.clear();
    ValueTraits<M>::write(text, value);
    set_default(arena, arg, text);
  }
}

// The command's own attributes from its CommandInfo.
void apply_info(Command& command, const CommandInfo& info);

template <class V>
struct SubcommandsOf;

template <Record R>
Command build_record_command(Arena& arena) {
  Command command(arena, RecordTraits<R>::command.name());
  apply_info(command, RecordTraits<R>::command);
  constexpr std::size_t n = arg_fields<R>.size();
  if constexpr (n != 0 && has_initial_defaults<R>) {
    std::array<Arg, n> args = declared_args<R>;
    // Made once: some compilers take a record on the stack for partly uninitialised.
    static const R initial{};
    std::string text;
    [&]<std::size_t... K>(std::index_sequence<K...>) {
      (write_initial_default(arena, args[K],
                             initial.*std::get<arg_fields<R>[K]>(RecordTraits<R>::fields).member,
                             text),
       ...);
    }
    (std::make_index_sequence<n>{});
    command.args(args);
  } else if constexpr (n != 0) {
    command.template args<declared_args<R>>();
  }
  if constexpr (requires { RecordTraits<R>::groups; }) add_groups<R>(command);
  for_each_field<R>([&](const auto& f) {
    using M = member_of<decltype(f)>;
    if constexpr (is_variant<M>) {
      SubcommandsOf<M>::add(arena, command);
      command.subcommand_required();
    }
    return true;
  });
  return command;
}

template <class... Records>
struct SubcommandsOf<std::variant<Records...>> {
  static void add(Arena& arena, Command& command) {
    (command.subcommand(build_record_command<Records>(arena)), ...);
  }
};

}  // namespace detail

// The command of the record T (and of every record it reaches), in `arena`. Throws
// std::bad_alloc only as Command's setters do.
template <Record T>
requires detail::DeclaresCommand<T>
[[nodiscard]] Command build_command(Arena& arena) {
  return detail::build_record_command<T>(arena);
}

}  // namespace vesk::cmdline
