// SPDX-License-Identifier: MIT
// File: cmdline/errors/error_factory.cpp
//
// One named factory per failure, so that every message of a kind has one wording and
// the offending word is always escaped the same way. Each makes its texts inside a try:
// without memory for them, the error is OutOfMemory.
#include <string>
#include <utility>

#include <vesk/cmdline/error.h>
#include <vesk/text/escape.h>

namespace vesk::cmdline {
namespace {

// Words are shown as typed, but never let invalid bytes or controls reach a terminal.
std::string escaped(std::string_view word) {
  return vesk::text::escaped(word, vesk::text::kTerminalSafe);
}

// A word as messages show it: in single quotes, escaped for a terminal.
std::string quoted(std::string_view word) {
  std::string out = "'";
  vesk::text::append_escaped(out, word, vesk::text::kTerminalSafe);
  out += '\'';
  return out;
}

// Runs `make`, which builds the error; an allocation that fails makes it OutOfMemory.
template <class Make>
Error made(Make&& make) noexcept {
  try {
    return make();
  } catch (const std::bad_alloc&) {
    return Error::out_of_memory();
  }
}

// An error whose subject is also its first context entry, of kind `context`.
Error about(ErrorKind kind, std::string message, std::string subject, ContextKind context) {
  Error e(kind, std::move(message), std::move(subject));
  e.with_context(context, e.subject());
  return e;
}

// An error about the argument `arg`, as shown ("--name <VALUE>").
Error about_arg(ErrorKind kind, std::string message, std::string_view arg) {
  return about(kind, std::move(message), std::string(arg), ContextKind::InvalidArg);
}

// "the record of 'go' has no command line: its field 'target' " + `what`.
Error record_error(ErrorKind kind, std::string_view command, std::string_view field,
                   std::string_view what) {
  Error e(kind,
          "the record of '" + std::string(command) + "' has no command line: its field '" +
              std::string(field) + "' " + std::string(what),
          std::string(field));
  e.with_context(ContextKind::Command, std::string(command));
  return e;
}

}  // namespace

// --- a command line ---

Error Error::invalid_subcommand(std::string_view word, std::string_view suggestion) noexcept {
  return made([&] {
    Error e = about(ErrorKind::InvalidSubcommand, "unrecognized subcommand " + quoted(word),
                    escaped(word), ContextKind::InvalidSubcommand);
    if (!suggestion.empty())
      e.with_context(ContextKind::SuggestedSubcommand, std::string(suggestion));
    return e;
  });
}

Error Error::unknown_argument(std::string_view word, std::string_view suggestion) noexcept {
  return made([&] {
    Error e = about(ErrorKind::UnknownArgument, "unexpected argument " + quoted(word) + " found",
                    escaped(word), ContextKind::InvalidArg);
    if (!suggestion.empty()) e.with_context(ContextKind::SuggestedArg, std::string(suggestion));
    return e;
  });
}

Error Error::unexpected_positional(std::string_view word) noexcept {
  return made([&] {
    return about(ErrorKind::UnexpectedPositional, "unexpected argument " + quoted(word) + " found",
                 escaped(word), ContextKind::InvalidArg);
  });
}

Error Error::missing_required(std::string_view arg) noexcept {
  return made([&] {
    return about_arg(ErrorKind::MissingRequiredArgument,
                     "the following required argument was not provided: " + std::string(arg), arg);
  });
}

Error Error::missing_subcommand(std::string_view command_path,
                                std::span<const std::string_view> valid) noexcept {
  return made([&] {
    Error e = about(ErrorKind::MissingSubcommand,
                    quoted(command_path) + " requires a subcommand but one was not provided",
                    escaped(command_path), ContextKind::InvalidSubcommand);
    for (std::string_view name : valid)
      e.with_context(ContextKind::ValidSubcommands, std::string(name));
    return e;
  });
}

Error Error::argument_conflict(std::string_view arg, std::string_view prior) noexcept {
  return made([&] {
    Error e = about_arg(
        ErrorKind::ArgumentConflict,
        "the argument '" + std::string(arg) + "' cannot be used with '" + std::string(prior) + "'",
        arg);
    e.with_context(ContextKind::PriorArg, std::string(prior));
    return e;
  });
}

Error Error::missing_requirement(std::string_view arg, std::string_view required) noexcept {
  return made([&] {
    Error e = about_arg(ErrorKind::MissingRequiredArgument,
                        "the argument '" + std::string(arg) + "' cannot be used without '" +
                            std::string(required) + "'",
                        required);
    e.with_context(ContextKind::PriorArg, std::string(arg));
    return e;
  });
}

Error Error::missing_required_unless(std::string_view arg, std::string_view other) noexcept {
  return made([&] {
    Error e = about_arg(ErrorKind::MissingRequiredArgument,
                        "the argument '" + std::string(arg) + "' is required unless '" +
                            std::string(other) + "' is given",
                        arg);
    e.with_context(ContextKind::PriorArg, std::string(other));
    return e;
  });
}

Error Error::missing_required_unless(std::string_view arg,
                                     std::span<const std::string> others) noexcept {
  return made([&] {
    std::string named;
    for (const std::string& other : others) {
      if (!named.empty()) named += " or ";
      named += "'" + other + "'";
    }
    Error e = about_arg(
        ErrorKind::MissingRequiredArgument,
        "the argument '" + std::string(arg) + "' is required unless " + named + " is given", arg);
    if (!others.empty()) e.with_context(ContextKind::PriorArg, others.front());
    return e;
  });
}

Error Error::value_out_of_range(std::string_view value, std::string_view arg,
                                std::string_view range) noexcept {
  return made([&] { return invalid_value(value, arg, "not in the range " + std::string(range)); });
}

Error Error::no_value(std::string_view arg) noexcept {
  return made([&] {
    return about_arg(ErrorKind::NoValue,
                     "a value is required for '" + std::string(arg) + "' but none was supplied",
                     arg);
  });
}

Error Error::unexpected_value(std::string_view value, std::string_view arg) noexcept {
  return made([&] {
    Error e = about_arg(ErrorKind::UnexpectedValue,
                        "unexpected value " + quoted(value) + " for '" + std::string(arg) +
                            "' found; no more were expected",
                        arg);
    e.with_context(ContextKind::InvalidValue, escaped(value));
    return e;
  });
}

Error Error::used_twice(std::string_view arg) noexcept {
  return made([&] {
    return about_arg(ErrorKind::ArgumentUsedTwice,
                     "the argument '" + std::string(arg) + "' cannot be used multiple times", arg);
  });
}

Error Error::invalid_value(std::string_view value, std::string_view arg,
                           std::string_view reason) noexcept {
  return made([&] {
    Error e = about_arg(ErrorKind::InvalidValue,
                        "invalid value " + quoted(value) + " for '" + std::string(arg) +
                            "': " + std::string(reason),
                        arg);
    e.with_context(ContextKind::InvalidValue, escaped(value));
    return e;
  });
}

Error Error::invalid_choice(std::string_view value, std::string_view arg,
                            std::span<const std::string_view> possible,
                            std::string_view suggestion) noexcept {
  return made([&] {
    // The same wording as a refused boolean: "expected 'true' or 'false'".
    std::string expected = "expected one of ";
    for (std::size_t i = 0; i < possible.size(); ++i) {
      if (i > 0) expected += ", ";
      expected += quoted(possible[i]);
    }
    Error e = invalid_value(value, arg, expected);
    if (e.is_out_of_memory()) return e;
    for (std::string_view word : possible) e.with_context(ContextKind::ValidValues, escaped(word));
    if (!suggestion.empty()) e.with_context(ContextKind::SuggestedValue, escaped(suggestion));
    return e;
  });
}

Error Error::invalid_utf8_value(std::string_view value, std::string_view arg) noexcept {
  return made([&] {
    Error e = about_arg(ErrorKind::InvalidUtf8,
                        "invalid UTF-8 was detected in '" + std::string(arg) + "'", arg);
    e.with_context(ContextKind::InvalidValue, escaped(value));
    return e;
  });
}

Error Error::invalid_utf8_word(std::string_view word) noexcept {
  return made([&] {
    return about(ErrorKind::InvalidUtf8, "invalid UTF-8 was detected in " + quoted(word),
                 escaped(word), ContextKind::InvalidValue);
  });
}

Error Error::display_help(std::string_view command_path, std::string text) noexcept {
  return made(
      [&] { return Error(ErrorKind::DisplayHelp, std::move(text), std::string(command_path)); });
}

Error Error::display_version(std::string_view command_path, std::string text) noexcept {
  return made(
      [&] { return Error(ErrorKind::DisplayVersion, std::move(text), std::string(command_path)); });
}

Error Error::help_on_empty(std::string_view command_path, std::string text) noexcept {
  return made([&] {
    return Error(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, std::move(text),
                 std::string(command_path));
  });
}

// --- the definitions ---

Error Error::undefined_id(std::string_view id, std::string_view command_path) noexcept {
  return made([&] {
    return about_arg(ErrorKind::DefinitionDefect,
                     "the argument id '" + std::string(id) + "' is not defined on '" +
                         std::string(command_path) + "'",
                     escaped(id));
  });
}

Error Error::wrong_value_type(std::string_view id, std::string_view command_path,
                              std::string_view holds, std::string_view taken_as) noexcept {
  return made([&] {
    return about_arg(ErrorKind::DefinitionDefect,
                     "the argument '" + std::string(id) + "' of '" + std::string(command_path) +
                         "' holds " + std::string(holds) + " values but was taken as " +
                         std::string(taken_as),
                     escaped(id));
  });
}

Error Error::refused_when_taken(std::string_view id, std::string_view word,
                                std::string_view command_path, std::string_view reason) noexcept {
  return made([&] {
    return about_arg(ErrorKind::DefinitionDefect,
                     "the value '" + std::string(word) + "' of argument '" + std::string(id) +
                         "' of '" + std::string(command_path) +
                         "' passed its check but was refused when taken: " + std::string(reason),
                     escaped(id));
  });
}

Error Error::refused_default(std::string_view id, std::string_view word,
                             std::string_view command_path, std::string_view reason) noexcept {
  return made([&] {
    return about_arg(ErrorKind::DefinitionDefect,
                     "the default '" + std::string(word) + "' of argument '" + std::string(id) +
                         "' of '" + std::string(command_path) +
                         "' is refused: " + std::string(reason),
                     escaped(id));
  });
}

Error Error::definition_defect(std::string_view command_path, std::string message) noexcept {
  return made([&] {
    return Error(ErrorKind::DefinitionDefect, std::move(message), std::string(command_path));
  });
}

// --- completion ---

Error Error::index_missing() noexcept {
  return made(
      [] { return Error(ErrorKind::MissingRequiredArgument, "no completion index was given"); });
}

Error Error::index_not_a_number(std::string_view index) noexcept {
  return made([&] {
    return about(ErrorKind::InvalidValue,
                 "the completion index " + quoted(index) + " is not a number", escaped(index),
                 ContextKind::InvalidValue);
  });
}

Error Error::index_out_of_range(std::string_view index, std::size_t word_count) noexcept {
  return made([&] {
    return about(ErrorKind::IndexOutOfRange,
                 "the completion index " + quoted(index) +
                     " is more than the number of words after the program's name (" +
                     std::to_string(word_count) + ")",
                 escaped(index), ContextKind::InvalidValue);
  });
}

Error Error::unknown_description_format(std::string_view variable,
                                        std::string_view format) noexcept {
  return made([&] {
    return about(ErrorKind::InvalidValue,
                 std::string(variable) + " names the format " + quoted(format) +
                     ", which is not written here (json)",
                 escaped(format), ContextKind::InvalidValue);
  });
}

Error Error::unknown_shell(std::string_view variable, std::string_view shell) noexcept {
  return made([&] {
    return about(ErrorKind::InvalidValue,
                 std::string(variable) + " names the shell " + quoted(shell) +
                     ", which has no completion here (bash, zsh or fish)",
                 escaped(shell), ContextKind::InvalidValue);
  });
}

Error Error::unsafe_script_name(std::string_view program) noexcept {
  return made([&] {
    return Error(ErrorKind::UnsafeName,
                 "cannot write a completion script for the program name " + quoted(program) +
                     ": only letters, digits and '._+-' are safe in a script",
                 escaped(program));
  });
}

Error Error::not_a_variable_name(std::string_view variable) noexcept {
  return made([&] {
    return Error(ErrorKind::UnsafeName, quoted(variable) + " is not a shell variable name",
                 escaped(variable));
  });
}

// --- manual pages and the reference ---

Error Error::unsafe_page_name(std::string_view subject) noexcept {
  return made([&] {
    return Error(ErrorKind::UnsafeName,
                 "'" + std::string(subject) +
                     "' cannot be part of a page name: only letters, digits and '._+-' are, and "
                     "not a leading '-'",
                 std::string(subject));
  });
}

Error Error::duplicate_page_name(std::string_view subject) noexcept {
  return made([&] {
    return Error(ErrorKind::DuplicateName,
                 "two commands would share the page or anchor of '" + std::string(subject) + "'",
                 std::string(subject));
  });
}

// --- a record with no command line ---

Error Error::record_undefined_command(std::string_view command) noexcept {
  return made([&] {
    Error e(ErrorKind::DefinitionDefect,
            "the record of '" + std::string(command) +
                "' has no command line: the grammar has no such command",
            std::string(command));
    e.with_context(ContextKind::Command, std::string(command));
    return e;
  });
}

Error Error::record_undefined_field(std::string_view command, std::string_view field) noexcept {
  return made([&] {
    return record_error(ErrorKind::DefinitionDefect, command, field,
                        "has no argument of that id in the grammar");
  });
}

Error Error::record_refused_value(std::string_view command, std::string_view field,
                                  ValueFault why) noexcept {
  return made([&] {
    if (why == ValueFault::InvalidUtf8) {
      return record_error(ErrorKind::InvalidUtf8, command, field,
                          "holds bytes that are not UTF-8, which the grammar refuses in a text");
    }
    if (why == ValueFault::EmptyPath) {
      return record_error(ErrorKind::InvalidValue, command, field,
                          "is an empty path, which the grammar refuses");
    }
    return record_error(ErrorKind::InvalidValue, command, field,
                        "holds a value its argument refuses");
  });
}

Error Error::record_zero_byte(std::string_view command, std::string_view field) noexcept {
  return made([&] {
    return record_error(ErrorKind::ZeroByte, command, field,
                        "holds a zero byte, which no process argument can carry");
  });
}

Error Error::record_required_unset(std::string_view command, std::string_view field) noexcept {
  return made([&] {
    return record_error(ErrorKind::RequiredUnset, command, field,
                        "has no value, while its argument is required");
  });
}

Error Error::record_requirement_unset(std::string_view command, std::string_view field,
                                      std::string_view other, bool unless) noexcept {
  return made([&] {
    Error e = record_error(
        ErrorKind::RequiredUnset, command, field,
        unless ? "has no value, while its argument is required unless '" + std::string(other) +
                     "' is set, which it is not"
               : "is set without '" + std::string(other) + "', which its argument requires");
    e.with_context(ContextKind::PriorArg, std::string(other));
    return e;
  });
}

Error Error::record_group_unset(std::string_view command, std::string_view group) noexcept {
  return made([&] {
    Error e(ErrorKind::RequiredUnset,
            "the record of '" + std::string(command) +
                "' has no command line: none of the fields of its required group '" +
                std::string(group) + "' is set",
            std::string(group));
    e.with_context(ContextKind::Command, std::string(command));
    return e;
  });
}

Error Error::record_positional_gap(std::string_view command, std::string_view field,
                                   std::string_view before) noexcept {
  return made([&] {
    Error e = record_error(
        ErrorKind::PositionalGap, command, field,
        "is set while the positional before it, '" + std::string(before) + "', is absent");
    e.with_context(ContextKind::PriorArg, std::string(before));
    return e;
  });
}

Error Error::record_conflict(std::string_view command, std::string_view field,
                             std::string_view other) noexcept {
  return made([&] {
    Error e = record_error(ErrorKind::ArgumentConflict, command, field,
                           "is set together with '" + std::string(other) +
                               "', and the grammar refuses the two together");
    e.with_context(ContextKind::PriorArg, std::string(other));
    return e;
  });
}

// --- response files ---

Error Error::response_file_unreadable(std::string_view path, std::string_view reason) noexcept {
  return made([&] {
    return Error(ErrorKind::ResponseFile,
                 "cannot read the response file " + quoted(path) + ": " + std::string(reason),
                 escaped(path));
  });
}

Error Error::response_file_loop(std::string_view path, std::string_view through) noexcept {
  return made([&] {
    std::string message = "the response file " + quoted(path) + " names itself again";
    if (!through.empty()) message += " (through " + quoted(through) + ")";
    return Error(ErrorKind::ResponseFile, std::move(message), escaped(path));
  });
}

Error Error::response_file_too_deep(std::string_view path, std::size_t depth) noexcept {
  return made([&] {
    return Error(
        ErrorKind::ResponseFile,
        "response files nest more than " + std::to_string(depth) + " deep at " + quoted(path),
        escaped(path));
  });
}

Error Error::response_file_open_quote(std::string_view path, std::size_t line) noexcept {
  return made([&] {
    return Error(ErrorKind::ResponseFile,
                 "unterminated quote in the response file " + quoted(path) + " at line " +
                     std::to_string(line),
                 escaped(path));
  });
}

Error Error::response_files_too_many(std::string_view path, std::size_t limit) noexcept {
  return made([&] {
    return Error(ErrorKind::ResponseFile,
                 "response files are read more than " + std::to_string(limit) +
                     " times for one line, at " + quoted(path),
                 escaped(path));
  });
}

// --- a config file ---

namespace {

// "todo.toml:3:9", the place in a config file a value or a fault is at.
std::string config_origin(std::string_view file, std::size_t line, std::size_t column) {
  return escaped(file) + ':' + std::to_string(line) + ':' + std::to_string(column);
}

// An error at a place in a config file: the message begins with the place.
Error config_error_at(std::string_view file, std::size_t line, std::size_t column,
                      std::string_view what) {
  std::string origin = config_origin(file, line, column);
  Error e(ErrorKind::ConfigFile, origin + ": " + std::string(what), escaped(file));
  e.with_context(ContextKind::Origin, std::move(origin));
  return e;
}

}  // namespace

Error Error::config_unreadable(std::string_view file, std::string_view reason) noexcept {
  return made([&] {
    return Error(ErrorKind::ConfigFile,
                 "cannot read the config file " + quoted(file) + ": " + escaped(reason),
                 escaped(file));
  });
}

Error Error::config_syntax(std::string_view file, std::size_t line, std::size_t column,
                           std::string_view what) noexcept {
  return made(
      [&] { return config_error_at(file, line, column, "not valid TOML: " + escaped(what)); });
}

Error Error::config_unknown_key(std::string_view file, std::size_t line, std::size_t column,
                                std::string_view key, std::string_view table,
                                std::string_view suggestion, bool is_subcommand) noexcept {
  return made([&] {
    std::string what = "unknown key " + quoted(key);
    what += table.empty() ? " at the top level" : " in [" + escaped(table) + "]";
    Error e = config_error_at(file, line, column, what);
    if (!suggestion.empty()) {
      e.with_context(is_subcommand ? ContextKind::SuggestedSubcommand : ContextKind::SuggestedArg,
                     std::string(suggestion));
    }
    return e;
  });
}

Error Error::config_wrong_type(std::string_view file, std::size_t line, std::size_t column,
                               std::string_view key, std::string_view expected,
                               std::string_view got) noexcept {
  return made([&] {
    return config_error_at(
        file, line, column,
        quoted(key) + " takes " + std::string(expected) + ", not " + std::string(got));
  });
}

}  // namespace vesk::cmdline
