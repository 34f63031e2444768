// SPDX-License-Identifier: MIT
// File: vesk/cmdline/record_field.h
//
// One field of a record (record.h): the member it lands in, the id of its argument and,
// when the record is also its command line (record_command.h), everything that argument
// needs, declared once beside the member:
//
//   field(&List::limit, "--limit <N>", "Show at most N items").range(1, 100).env("TODO_LIMIT")
//
// What the member's type says is not written again. Its shape gives the argument's:
//   bool                      a flag (SetTrue); an initialiser `true` is its default, so
//                             declare it "--[no-]name" to let the line turn it off
//   Count                     a counted flag (-vvv), its count
//   std::optional<T>          an optional value of type T, absent when not given (so
//                             its initialiser is no default)
//   std::vector<T>            a repeatable one (Append), empty when not given
//   std::variant<Records...>  the subcommands (field(&Cli::command), no names)
//   WithOrigin<T>             as T, and where the value came from
//   any other value type      one value; the member's initialiser is its default unless
//                             the field is required()
// The value type comes from T's ValueTraits (value_traits.h), the default is written by
// them, and a relation names the other field by its member (`.requires_arg(&Add::due)`):
// a member that is not a field of the record does not compile.
//
// A record taken from a grammar written by hand names only the id: field("id", &T::m).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/arg_action.h>
#include <vesk/cmdline/field_names.h>
#include <vesk/cmdline/value_origin.h>

namespace vesk::cmdline {

// How many times a counted flag was given: -vvv is 3.
struct Count {
  std::uint64_t times = 0;
  constexpr operator std::uint64_t() const noexcept { return times; }  // NOLINT: a number
  friend constexpr bool operator==(const Count&, const Count&) = default;
};

// A field's value and where it came from (line, environment, a config file, the default;
// None when the argument gave nothing).
template <class T>
struct WithOrigin {
  using value_type = T;
  T value{};
  ValueOrigin origin = ValueOrigin::None;
  friend constexpr bool operator==(const WithOrigin&, const WithOrigin&) = default;
};

// The shapes of a field besides a plain value and a record set.
template <class T>
inline constexpr bool is_optional_field = false;
template <class T>
inline constexpr bool is_optional_field<std::optional<T>> = true;
template <class T>
inline constexpr bool is_list_field = false;
template <class T, class A>
inline constexpr bool is_list_field<std::vector<T, A>> = true;
template <class T>
inline constexpr bool is_origin_field = false;
template <class T>
inline constexpr bool is_origin_field<WithOrigin<T>> = true;

template <class T>
struct RecordTraits;

namespace detail {

template <class T>
inline constexpr bool is_variant = false;
template <class... Ts>
inline constexpr bool is_variant<std::variant<Ts...>> = true;

// The member's type without its WithOrigin.
template <class T>
struct Unwrapped {
  using type = T;
};
template <class T>
struct Unwrapped<WithOrigin<T>> {
  using type = T;
};

// The argument a member of type M asks for, before the field's own declarations.
template <class M>
constexpr void shape_arg(Arg& arg) noexcept {
  if constexpr (is_origin_field<M>)
    shape_arg<typename M::value_type>(arg);
  else if constexpr (std::is_same_v<M, bool>)
    arg.action(ArgAction::SetTrue);
  else if constexpr (std::is_same_v<M, Count>)
    arg.action(ArgAction::Count);
  else if constexpr (is_optional_field<M>)
    arg.template value_type<typename M::value_type>();
  else if constexpr (is_list_field<M>)
    arg.template value_type<typename M::value_type>().action(ArgAction::Append);
  else if constexpr (!is_variant<M>)
    arg.template value_type<M>();
}

// A relation that names the other field by its member.
template <class Pointer>
struct Link {
  Relation kind;
  Pointer member;
};

}  // namespace detail

template <class Record, class Member, class... Links>
struct Field {
  // The id of the argument (also its name in the debug rendering) and the member.
  std::string_view id;
  Member Record::*member;
  // What a command built from the record gets for this field; its id is `id`.
  Arg arg{std::string_view()};
  // Relations named by member, resolved to ids where the command is built.
  std::tuple<detail::Link<Links>...> links{};

  // --- the argument's declarations (chainable); see Arg for each ---
  constexpr Field& long_name(std::string_view name) noexcept {
    // The id follows the long name unless it was named.
    if (id == arg.long_name()) id = name;
    arg.long_name(name);
    return *this;
  }
  constexpr Field& short_name(char name) noexcept {
    arg.short_name(name);
    return *this;
  }
  constexpr Field& value_name(std::string_view name) noexcept {
    arg.value_name(name);
    return *this;
  }
  constexpr Field& help(std::string_view text) noexcept {
    arg.help(text);
    return *this;
  }
  constexpr Field& required(bool on = true) noexcept {
    arg.required(on);
    return *this;
  }
  constexpr Field& env(std::string_view variable) noexcept {
    arg.env(variable);
    return *this;
  }
  constexpr Field& hide_env_value(bool on = true) noexcept {
    arg.hide_env_value(on);
    return *this;
  }
  constexpr Field& negatable(bool on = true) noexcept {
    arg.negatable(on);
    return *this;
  }
  constexpr Field& one_or_more(bool on = true) noexcept {
    arg.one_or_more(on);
    return *this;
  }
  constexpr Field& trailing(bool on = true) noexcept {
    arg.trailing(on);
    return *this;
  }
  constexpr Field& global(bool on = true) noexcept {
    arg.global(on);
    return *this;
  }
  constexpr Field& action(ArgAction a) noexcept {
    arg.action(a);
    return *this;
  }
  constexpr Field& possible_values(std::span<const std::string_view> words) noexcept {
    arg.possible_values(words);
    return *this;
  }
  template <class Min, class Max>
  requires std::is_arithmetic_v<Min> && std::is_arithmetic_v<Max>
  constexpr Field& range(Min min, Max max) noexcept {
    arg.range(min, max);
    return *this;
  }
  // Relations by id, for an argument that is no field of this record.
  constexpr Field& conflicts_with(std::string_view other_id) noexcept {
    arg.conflicts_with(other_id);
    return *this;
  }
  constexpr Field& requires_arg(std::string_view other_id) noexcept {
    arg.requires_arg(other_id);
    return *this;
  }
  constexpr Field& required_unless(std::string_view other_id) noexcept {
    arg.required_unless(other_id);
    return *this;
  }
  // Relations by member: `&Other::member` must be another field of the same record.
  template <class M>
  constexpr auto conflicts_with(M Record::*other) const noexcept {
    return link(Relation::ConflictsWith, other);
  }
  template <class M>
  constexpr auto requires_arg(M Record::*other) const noexcept {
    return link(Relation::Requires, other);
  }
  template <class M>
  constexpr auto required_unless(M Record::*other) const noexcept {
    return link(Relation::RequiredUnless, other);
  }

  // The argument as declared, under the field's id; relations by member not yet added.
  constexpr Arg declared_arg() const noexcept {
    Arg out = arg;
    out.id_ = id;
    return out;
  }

 private:
  template <class M>
  constexpr Field<Record, Member, Links..., M Record::*> link(Relation kind,
                                                              M Record::*other) const noexcept {
    return {id, member, arg,
            std::tuple_cat(links, std::tuple{detail::Link<M Record::*>{kind, other}})};
  }
};

// A field of a record taken from a grammar written by hand: the argument `id` fills it.
template <class Record, class Member>
[[nodiscard]] constexpr Field<Record, Member> field(std::string_view id,
                                                    Member Record::*member) noexcept {
  Field<Record, Member> f{id, member, Arg(id)};
  detail::shape_arg<Member>(f.arg);
  return f;
}

// A declared field: its names as help shows them (field_names.h) and its help.
template <class Record, class Member>
[[nodiscard]] constexpr Field<Record, Member> field(Member Record::*member, FieldNames names,
                                                    std::string_view help = {}) noexcept {
  Field<Record, Member> f{names.id(), member, Arg(names.id())};
  detail::shape_arg<Member>(f.arg);
  f.arg.long_name(names.long_name()).short_name(names.short_name()).help(help);
  if (!names.value_name().empty()) f.arg.value_name(names.value_name());
  if (names.is_negatable()) f.arg.negatable();
  return f;
}

// The subcommands field: a std::variant of the subcommands' records.
template <class Record, class Member>
requires detail::is_variant<Member>
[[nodiscard]] constexpr Field<Record, Member> field(Member Record::*member) noexcept {
  return {{}, member, Arg(std::string_view())};
}

}  // namespace vesk::cmdline
