// SPDX-License-Identifier: MIT
// File: vesk/cmdline/record_args.h
//
// From a record (record.h) back to its command line: the argument vector, program name
// first, that parses against the same tree into an equal record. For a program that
// holds a record and must start itself (or another program) with it: every value goes
// through as one argument, by the grammar's own means (`--name=value`, and `--` before
// positionals that begin with '-'), never by quoting, so a value may begin with '-',
// hold '=', spaces, newlines or any Unicode.
//
// The line is canonical: the subcommand path; the options in the order the command
// defines them (`--name=value`, a flag only when set, a counted flag once per count, a
// negatable flag as `--name` or `--no-name`, a value equal to its default left out unless
// the argument has an environment variable, which would otherwise stand in); then, after `--` when
// one of them needs it, the positionals in order (a trailing list last). Options come first because
// both `--` and a trailing list end the options.
//
// Example:
//   cmdline::Arena arena;
//   auto args = cmdline::record_to_args(Commands{Add{...}}, build(arena), "todo");
#pragma once

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/command.h>
#include <vesk/cmdline/error.h>
#include <vesk/cmdline/record.h>
#include <vesk/cmdline/value_traits.h>
#include <vesk/expected.h>

namespace vesk::cmdline {

// Why a record has no command line: an Error (error.h) whose subject is the field and
// whose context holds the subcommand path (ContextKind::Command, "live signoff"), and the
// other field where there is one (PriorArg), with a message such as "the record of
// 'new-alarm' has no command line: its field 'message_file' is an empty path, which the
// grammar refuses". The kinds:
//   InvalidUtf8       a text value holds bytes that are not UTF-8 (a text takes UTF-8 only)
//   ZeroByte          a value holds a zero byte, which no process argument can carry
//   InvalidValue      any other word its argument refuses (check_value): an empty path,
//                     a number out of range, a word not among its possible values
//   ArgumentConflict  the field is set together with PriorArg, and their arguments
//                     exclude each other
//   PositionalGap     the field is set while PriorArg, a positional before it, is absent
//   RequiredUnset     the field has no value (an empty list, an absent optional) while
//                     its argument is required
//   DefinitionDefect  the tree has no argument for the field (or no subcommand: the
//                     subject is then the subcommand path)
//   OutOfMemory       the vector could not be allocated (no field is named)

namespace detail {

// What one field puts on the line.
struct Emission {
  std::string_view field;
  const Arg* arg = nullptr;
  bool set = false;      // has a value (a flag: is true)
  bool written = false;  // decided by write_command, once every field is known
  std::vector<std::string> words;
};

// Writes the command's part of the line from its fields' emissions (the engine's rules:
// refused values, gaps, conflicts, defaults, options then positionals).
std::optional<Error> write_command(std::vector<Emission>& fields, Command cmd,
                                   const std::string& path, std::vector<std::string>& out);

template <class T>
void emit_word(Emission& e, const T& value) {
  e.set = true;
  std::string word;
  ValueTraits<T>::write(word, value);
  e.words.push_back(std::move(word));
}

template <class FieldType>
void emit(Emission& e, const FieldType& value) {
  if constexpr (is_origin_field<FieldType>) {
    emit(e, value.value);
  } else if constexpr (std::is_same_v<FieldType, Count>) {
    emit_word(e, value.times);
  } else if constexpr (std::is_same_v<FieldType, bool>) {
    // A flag is on the line when set, a negatable one as either of its names; a bool
    // option holds its word.
    if (e.arg->is_flag() && !e.arg->is_negatable())
      e.set = value;
    else
      emit_word(e, value);
  } else if constexpr (is_optional_field<FieldType>) {
    if (value) emit(e, *value);
  } else if constexpr (is_list_field<FieldType>) {
    for (const auto& v : value) emit_word(e, v);
    e.set = !value.empty();
  } else {
    emit_word(e, value);
  }
}

template <RecordSet V>
std::optional<Error> write_set(const V& set, Command parent, std::string path,
                               std::vector<std::string>& out);

template <Record R>
std::optional<Error> write_record(const R& record, Command cmd, const std::string& path,
                                  std::vector<std::string>& out) {
  // The command's own options and positionals first, then its subcommand: the parser
  // reads a command's words before the name of the subcommand ends them.
  std::vector<Emission> fields;
  std::optional<Error> nested;
  for_each_field<R>([&](const auto& f) {
    const auto& value = record.*f.member;
    if constexpr (!RecordSet<std::decay_t<decltype(value)>>) {
      Emission e;
      e.field = f.id;
      e.arg = cmd.find_arg(f.id);
      if (e.arg == nullptr) {
        nested = Error::record_undefined_field(path, f.id);
        return false;
      }
      emit(e, value);
      fields.push_back(std::move(e));
    }
    return true;
  });
  if (nested) return nested;
  if (auto error = write_command(fields, cmd, path, out)) return error;
  for_each_field<R>([&](const auto& f) {
    const auto& value = record.*f.member;
    if constexpr (RecordSet<std::decay_t<decltype(value)>>)
      nested = write_set(value, cmd, path, out);
    return !nested;
  });
  return nested;
}

template <RecordSet V>
std::optional<Error> write_set(const V& set, Command parent, std::string path,
                               std::vector<std::string>& out) {
  return std::visit(
      [&]<class R>(const R& record) -> std::optional<Error> {
        constexpr std::string_view name = subcommand_name<R>;
        path += path.empty() ? "" : " ";
        path += name;
        const std::optional<Command> cmd = parent.find_subcommand(name);
        if (!cmd) return Error::record_undefined_command(path);
        out.emplace_back(name);
        return write_record(record, *cmd, path, out);
      },
      set);
}

}  // namespace detail

// The argument vector of `record` parsed against `root`, `program` first, or why there is
// none. A record set starts at the root's subcommands; a record fills the root itself.
template <class T>
requires Record<T> || RecordSet<T>
[[nodiscard]] vesk::expected<std::vector<std::string>, Error> record_to_args(
    const T& record, Command root, std::string_view program) noexcept {
  try {
    std::vector<std::string> out;
    out.emplace_back(program);
    std::optional<Error> error;
    if constexpr (RecordSet<T>)
      error = detail::write_set(record, root, std::string(), out);
    else
      error = detail::write_record(record, root, std::string(), out);
    if (error) return vesk::unexpected(std::move(*error));
    return out;
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  }
}

}  // namespace vesk::cmdline
