// SPDX-License-Identifier: MIT
// File: vesk/cmdline/record_check.h
//
// A record (record.h) checked against the command it is taken from, for tests: every
// disagreement that would drop a value silently or fail only when a line reaches that
// command is reported at once, each an Error (error.h) of kind DefinitionDefect whose
// subject is the path of the command ("todo add") and whose message names the field
// and the argument ("field 'exlude' of record 'Add' names no argument").
//
// Example (in a test):
//   cmdline::Arena arena;
//   const cmdline::Command root = todo::build(arena);
//   EXPECT_TRUE(cmdline::check_definitions(root).empty());
//   EXPECT_TRUE(cmdline::check_record<todo::Todo>(root).empty());
//
// The two checks are separate and a test runs both: check_definitions judges the tree on
// its own (a default its type refuses, a duplicate id), check_record only how a record
// reads it, so a program with no records still has the first, and a tree broken on its
// own is not reported twice.
//
// Reported, on each command the record reaches:
//   - a field whose id names no argument, or the argument of an earlier field again;
//   - an argument no field takes (its values would be dropped);
//   - a field whose type is not what the take would ask of its argument: another value
//     type than the argument's (std::string and std::string_view both take Text), a flag
//     (SetTrue) into anything but bool, a counted flag into anything but a plain
//     std::uint64_t, a bool into an argument that is not a flag, a list (std::vector)
//     from an argument that gives one value, or a single value from one that gives
//     several (Append or trailing: the others would be dropped);
//   - a plain (not std::optional) field whose argument may be absent: neither required
//     nor defaulted nor a flag, so the take would fail; and a std::optional field whose
//     argument always has a value (required or defaulted), which is never empty;
//   - for a record set field (std::variant of subcommand records): a command without
//     subcommands, or with subcommands and no such field in its record, or two such
//     fields; an alternative that names no subcommand (also one that names an alias: a
//     parse reports the canonical name), two alternatives of one subcommand, a subcommand
//     (hidden ones included) that no alternative takes, and a command that does not
//     require its subcommand (the take would fail without one). Each alternative is then
//     checked against its subcommand.
// A record set checked on its own (check_record<std::variant<...>>(root)) is taken at the
// program's choice, typically only once a subcommand was selected: that it need not be is
// not reported, and every argument of its command counts as dropped.
//
// record_matches<T, Table>() asks the same of one command's constant table (a `static
// constexpr Arg kArgs[]`) at compile time, for a static_assert beside the table: ids,
// types, shapes and presence, without the subcommands a table cannot show.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/command.h>
#include <vesk/cmdline/error.h>
#include <vesk/cmdline/record.h>
#include <vesk/cmdline/value_traits.h>

namespace vesk::cmdline {

namespace detail {

// How a field is taken (record_take.h): by the shape of its type.
enum class FieldShape : std::uint8_t { Value, Optional, List, Subcommands };

struct RecordInfo;

// An alternative of a record set: the subcommand it is taken from and its own record.
struct AlternativeInfo {
  std::string_view subcommand;
  const RecordInfo* record;
};

// What a check needs of a field, without its type: made at compile time per record, so
// that the check itself is one function for every record.
struct FieldInfo {
  std::string_view id;
  FieldShape shape = FieldShape::Value;
  const ValueKind* kind = nullptr;  // what its values are taken as; none for Subcommands
  std::span<const AlternativeInfo> alternatives;  // for Subcommands
};

struct RecordInfo {
  std::string_view name;  // empty for a record set checked on its own
  std::span<const FieldInfo> fields;
};

template <class V>
struct AlternativesOf;

template <class FieldType>
constexpr FieldInfo field_info(std::string_view id) noexcept {
  if constexpr (is_origin_field<FieldType>)
    return field_info<typename FieldType::value_type>(id);
  else if constexpr (std::is_same_v<FieldType, Count>)
    return {id, FieldShape::Value, kind_for<std::uint64_t>(), {}};
  else if constexpr (RecordSet<FieldType>)
    return {id, FieldShape::Subcommands, nullptr, AlternativesOf<FieldType>::list};
  else if constexpr (is_list_field<FieldType>)
    return {id, FieldShape::List, kind_for<typename FieldType::value_type>(), {}};
  else if constexpr (is_optional_field<FieldType>)
    return {id, FieldShape::Optional, kind_for<typename FieldType::value_type>(), {}};
  else
    return {id, FieldShape::Value, kind_for<FieldType>(), {}};
}

template <class R, class M, class... Links>
constexpr FieldInfo info_of(const Field<R, M, Links...>& f) noexcept {
  return field_info<M>(f.id);
}

template <Record T>
inline constexpr auto record_fields =
    std::apply([](const auto&... f) { return std::array<FieldInfo, sizeof...(f)>{info_of(f)...}; },
               RecordTraits<T>::fields);

template <Record T>
inline constexpr RecordInfo record_info{record_name<T>, record_fields<T>};

template <class... Ts>
struct AlternativesOf<std::variant<Ts...>> {
  static constexpr std::array<AlternativeInfo, sizeof...(Ts)> list{
      AlternativeInfo{subcommand_name<Ts>, &record_info<Ts>}...};
};

// A record set checked on its own: one unnamed record whose one field is the set.
template <RecordSet V>
inline constexpr FieldInfo set_field = field_info<V>({});
template <RecordSet V>
inline constexpr RecordInfo set_record{{}, std::span<const FieldInfo>(&set_field<V>, 1)};

// Why a field cannot be taken from its argument, in the order they are looked for: the
// first one found is the one reported.
enum class FieldFault : std::uint8_t {
  None,
  CountedNotCount,  // a counted flag into anything but a plain U64
  FlagNotBool,      // a flag into anything but a plain bool
  BoolNotFlag,      // a bool from an argument that is not a flag
  OtherType,        // another value type than the argument's
  ListFromOne,      // a list from an argument that gives one value
  OneFromList,      // one value from an argument that gives several
  MayBeAbsent,      // a plain field whose argument may give nothing
  NeverAbsent,      // an optional field whose argument always gives a value
};

[[nodiscard]] constexpr FieldFault field_fault(const FieldInfo& field, const Arg& arg) noexcept {
  const bool plain = field.shape == FieldShape::Value;
  if (arg.is_counted())
    return plain && field.kind == kind_for<std::uint64_t>() ? FieldFault::None
                                                            : FieldFault::CountedNotCount;
  if (arg.is_flag())
    return plain && field.kind == kind_for<bool>() ? FieldFault::None : FieldFault::FlagNotBool;
  if (field.kind == kind_for<bool>()) return FieldFault::BoolNotFlag;
  if (field.kind != &arg.value_kind()) return FieldFault::OtherType;
  const bool several = arg.action() == ArgAction::Append || arg.is_trailing();
  if (field.shape == FieldShape::List) return several ? FieldFault::None : FieldFault::ListFromOne;
  if (several) return FieldFault::OneFromList;
  const bool always = arg.is_required() || arg.has_default();
  if (plain && !always) return FieldFault::MayBeAbsent;
  if (!plain && always) return FieldFault::NeverAbsent;
  return FieldFault::None;
}

// Checks `command` (and the subcommands the record's set reaches) against `record`.
[[nodiscard]] std::vector<Error> check_record_info(const Command& command,
                                                   const RecordInfo& record) noexcept;

}  // namespace detail

// Every disagreement between the record T (or the record set T) and `command`, the
// command it is taken from; see the top of this file. Never throws: a check that runs
// out of memory reports one OutOfMemory error instead.
template <class T>
requires Record<T> || RecordSet<T>
[[nodiscard]] std::vector<Error> check_record(const Command& command) noexcept {
  if constexpr (RecordSet<T>)
    return detail::check_record_info(command, detail::set_record<T>);
  else
    return detail::check_record_info(command, detail::record_info<T>);
}

// Whether the fields of T and the arguments of one command's constant table agree: every
// field but a record set names an argument of the table (none named twice), each of the
// table's arguments is taken, and each field can be taken from its argument. For a
// static_assert beside the table; check_record says what is wrong.
template <Record T, auto& Table>
[[nodiscard]] constexpr bool record_matches() noexcept {
  const std::span<const Arg> args(Table);
  std::array<bool, std::extent_v<std::remove_reference_t<decltype(Table)>>> taken{};
  for (const detail::FieldInfo& field : detail::record_fields<T>) {
    if (field.shape == detail::FieldShape::Subcommands) continue;
    std::size_t i = 0;
    while (i < args.size() && args[i].id() != field.id) ++i;
    if (i == args.size() || taken[i]) return false;
    taken[i] = true;
    if (detail::field_fault(field, args[i]) != detail::FieldFault::None) return false;
  }
  for (const bool t : taken) {
    if (!t) return false;
  }
  return true;
}

}  // namespace vesk::cmdline
