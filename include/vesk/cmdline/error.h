// SPDX-License-Identifier: MIT
// File: vesk/cmdline/error.h
//
// Every failure of the engine is one value: an Error with a code (its kind), a subject
// (what it concerns), a one-line message, context entries and, for an error of a
// command line, the usage of the command where it arose. Parsing, taking values and
// records, completion and its protocol, manual pages and the Markdown reference, the
// definition checks, a record written back as words and the rendering of texts all fail
// with it. Nothing in the engine prints, throws or ends the process; the caller decides.
// Help and version requests are errors of their own kinds whose message is the text
// to show, so a caller can tell them apart with is_display().
//
// Each failure is made by one named factory (Error::unknown_argument, ...), which is its
// one wording; a program that reports a failure of the same kind itself (a value its own
// check refuses, say) uses the same factory.
//
// Example:
//   auto m = root.try_parse(argv);
//   if (!m) return m.error().print() ? m.error().exit_code() : 1;
// or, to show it elsewhere, its text: m.error().to_string().value_or("error: out of memory\n").
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vesk/cmdline/detail/tones.h>
#include <vesk/cmdline/terminal.h>
#include <vesk/cmdline/value_traits.h>
#include <vesk/expected.h>

namespace vesk::cmdline {

class Command;
namespace detail {
struct ErrorAccess;
}

// What failed; each kind says last what its subject() holds.
enum class ErrorKind : std::uint8_t {
  // --- a command line (try_parse); subject: the word or the argument concerned ---
  InvalidSubcommand,        // a word where a subcommand was expected that names none (also a
                            // subcommand a record set has no record for); subject: the word
  UnknownArgument,          // '--name' or '-x' that the command does not define; the word
  UnexpectedPositional,     // more positional words than the command defines; the word
  MissingRequiredArgument,  // a required argument is absent (a positional, a field's value
                            // when a record is taken, the index of a completion request);
                            // the argument ("<ID>", a field's id; none for the index)
  MissingSubcommand,        // the command requires a subcommand and none was given; the
                            // command path
  ArgumentConflict,         // two arguments that exclude each other were both given (also two
                            // fields of a record); the argument (or field), the other one
                            // in the context as PriorArg
  NoValue,                  // an option without its value; the argument
  UnexpectedValue,          // a flag given a value ('--flag=x'); the argument
  ArgumentUsedTwice,        // the same flag or single-value option given twice; the argument
  InvalidValue,             // a value refused: not a decimal number, out of range, an empty
                            // path, no choice, the type's own reason (also a record's value,
                            // a completion index that is not a number, a shell with no
                            // completion, a description format); the argument (field,
                            // index, shell, format)
  InvalidUtf8,              // a text value (or a record's text) that is not valid UTF-8; the
                            // argument (field), or the word where a name was expected
  DisplayHelp,              // -h, --help or the help subcommand: message is the help; the
                            // command path
  DisplayVersion,           // -V or --version: message is the version text; the command path
  DisplayHelpOnMissingArgumentOrSubcommand,  // help-on-empty: message is the help; the
                                             // command path
  // --- the definitions ---
  DefinitionDefect,  // the definitions are at fault: a take with an id the command does not
                     // define or as the wrong type (subject: the id), a defect that
                     // check_definitions or check_record found (the command path), a record
                     // the grammar has no argument (the field) or command (the command path)
                     // for
  // --- anything ---
  OutOfMemory,  // memory ran out; message "out of memory", no subject
  // --- completion (complete.h, shell_completion.h) ---
  IndexOutOfRange,  // the index is past the word after the last one; the index
  // --- names that must be carried somewhere (docs.h, shell_completion.h) ---
  UnsafeName,     // a name that cannot be part of a file or anchor name (a command's, the
                  // program's, the section; the command path or the section), of a script
                  // (the program's name) or a shell variable (its name)
  DuplicateName,  // two commands would get the same page or anchor; the page or the path
  // --- a record written back as words (record_args.h); subject: the field, the command
  // path in the context as Command ---
  ZeroByte,       // a value holds a zero byte, which no process argument can carry
  PositionalGap,  // the field is set while a positional before it (PriorArg) is absent
  RequiredUnset,  // the field has no value while its argument is required
  // --- files a command line reads (response files, config files); subject: the path ---
  ResponseFile,  // a response file ('@path') that cannot be read, names itself again
                 // (directly or through others) or nests too deep
  ConfigFile,    // a config file that cannot be read, is not valid, or holds an unknown
                 // key or a value of the wrong type; the message names line and column
  // --- a command line as data (description.h) ---
  InvalidDescription,  // a description that is not JSON, or not of its schema; the message
                       // names line and column; subject: the member's path ("command.args").
                       // Or one no command tree holds (command_from_description);
                       // subject: the command path and the argument
};

enum class ContextKind : std::uint8_t {
  InvalidSubcommand,    // the word that named no subcommand
  InvalidArg,           // the argument concerned, as '--name <VALUE>', '<ID>' or '-m'
  InvalidValue,         // the offending value
  PriorArg,             // the other argument (or field) of a conflict, or the absent
                        // positional before a record's set one
  SuggestedSubcommand,  // a close real subcommand name
  SuggestedArg,         // a close real long option
  ValidSubcommands,     // the subcommands a command accepts (missing subcommand)
  ValidValues,          // the words an argument accepts, one entry each
  SuggestedValue,       // a close possible value of such an argument
  Command,              // the command path, where the subject is another thing (a record's
                        // subcommand path, "live signoff")
  Origin,               // where a value the line did not give came from: "the environment
                        // variable TODO_LIMIT", "todo.toml:3:9"
};

std::string_view to_string(ErrorKind kind) noexcept;
std::string_view to_string(ContextKind kind) noexcept;

struct ContextEntry {
  ContextKind kind;
  std::string value;
  friend bool operator==(const ContextEntry&, const ContextEntry&) = default;
};

class [[nodiscard]] Error {
 public:
  // Makes an error from a kind, a message text and a subject (no context, no usage yet).
  // For a failure of the engine's own kinds, the factories below.
  Error(ErrorKind kind, std::string message, std::string subject = {}) noexcept
      : kind_(kind), subject_(std::move(subject)), message_(std::move(message)) {}
  // Out of line: an error holds three texts and three lists, and every result that may
  // carry one moves or destroys it; inlined, that code is repeated in each of them.
  Error(const Error& other);
  Error(Error&& other) noexcept;
  Error& operator=(const Error& other);
  Error& operator=(Error&& other) noexcept;
  ~Error();

  // --- the factories: one per failure, each its one wording ---
  // Words typed on a line are shown in single quotes, every control character and byte
  // that is not UTF-8 escaped. `arg` is an argument as messages name it: "--timeout
  // <TIMEOUT>", "--all", "-m <M>", "<ID>", "<WORDS>...". None throws: without memory
  // for its texts, a factory returns out_of_memory().

  // What an operation returns when memory ran out: kind OutOfMemory, message "out of
  // memory". Making it allocates nothing.
  static Error out_of_memory() noexcept { return Error(); }

  // A command line. The parser adds the usage (complete_with).
  // "unrecognized subcommand 'lst'"; a tip when `suggestion` is not empty.
  static Error invalid_subcommand(std::string_view word, std::string_view suggestion) noexcept;
  // "unexpected argument '--offlin' found"; a tip when `suggestion` ("--offline") is not
  // empty.
  static Error unknown_argument(std::string_view word, std::string_view suggestion) noexcept;
  // "unexpected argument 'extra' found"
  static Error unexpected_positional(std::string_view word) noexcept;
  // "the following required argument was not provided: <ID>"
  static Error missing_required(std::string_view arg) noexcept;
  // "'tool live' requires a subcommand but one was not provided"; `valid` are the names
  // it accepts, for the context.
  static Error missing_subcommand(std::string_view command_path,
                                  std::span<const std::string_view> valid) noexcept;
  // "the argument '--offline' cannot be used with '--all'"
  static Error argument_conflict(std::string_view arg, std::string_view prior) noexcept;
  // An argument given without one it requires (Arg::requires_arg): "the argument '--snooze
  // <MIN>' cannot be used without '--due <DATE>'" (MissingRequiredArgument; subject: the
  // required one, PriorArg: `arg`).
  static Error missing_requirement(std::string_view arg, std::string_view required) noexcept;
  // "the argument '--title <TITLE>' is required unless '--template <FILE>' is given"
  // (MissingRequiredArgument; subject: `arg`, PriorArg: `other`).
  static Error missing_required_unless(std::string_view arg, std::string_view other) noexcept;
  // The same where any of several would excuse it: "... is required unless '--in-place'
  // or '--stdout' is given" (PriorArg: the first of `others`).
  static Error missing_required_unless(std::string_view arg,
                                       std::span<const std::string> others) noexcept;
  // "a value is required for '--timeout <TIMEOUT>' but none was supplied"
  static Error no_value(std::string_view arg) noexcept;
  // "unexpected value 'x' for '--all' found; no more were expected"
  static Error unexpected_value(std::string_view value, std::string_view arg) noexcept;
  // "the argument '--all' cannot be used multiple times"
  static Error used_twice(std::string_view arg) noexcept;
  // "invalid value 'x' for '--timeout <TIMEOUT>': invalid digit found in string"
  static Error invalid_value(std::string_view value, std::string_view arg,
                             std::string_view reason) noexcept;
  // A word an argument with possible values does not accept: "invalid value 'nevr' for
  // '--color <COLOR>': expected one of 'auto', 'always', 'never'"; `possible` in the
  // context, and a tip when `suggestion` is not empty.
  static Error invalid_choice(std::string_view value, std::string_view arg,
                              std::span<const std::string_view> possible,
                              std::string_view suggestion) noexcept;
  // A number outside the argument's range: "invalid value '0' for '--limit <N>': not in
  // the range 1 to 100" (InvalidValue); `range` is "1 to 100".
  static Error value_out_of_range(std::string_view value, std::string_view arg,
                                  std::string_view range) noexcept;
  // A text value of `arg` that is not UTF-8: "invalid UTF-8 was detected in '<ID>'"; the
  // value goes to the context only.
  static Error invalid_utf8_value(std::string_view value, std::string_view arg) noexcept;
  // A word in the place of a subcommand or an argument name that is not UTF-8: "invalid
  // UTF-8 was detected in '\xFF'".
  static Error invalid_utf8_word(std::string_view word) noexcept;
  // Help, version and help-on-empty: `text` is the message, `command_path` the subject.
  static Error display_help(std::string_view command_path, std::string text) noexcept;
  static Error display_version(std::string_view command_path, std::string text) noexcept;
  static Error help_on_empty(std::string_view command_path, std::string text) noexcept;

  // The definitions (DefinitionDefect).
  // A take of an id `command_path` does not define: "the argument id 'x' is not defined
  // on 'tool run'".
  static Error undefined_id(std::string_view id, std::string_view command_path) noexcept;
  // A take as another type: "the argument 'n' of 'tool run' holds U64 values but was taken
  // as Text".
  static Error wrong_value_type(std::string_view id, std::string_view command_path,
                                std::string_view holds, std::string_view taken_as) noexcept;
  // A word the parse passed that the type then refused (its check and read disagree):
  // "the value 'w' of argument 'n' of 'tool run' passed its check but was refused when
  // taken: <reason>".
  static Error refused_when_taken(std::string_view id, std::string_view word,
                                  std::string_view command_path, std::string_view reason) noexcept;
  // A default its own argument refuses, found by a parse that needed it: the program's
  // fault, not the user's: "the default 'x' of argument 'n' of 'tool run' is refused:
  // <reason>" (check_definitions reports it before any user meets it).
  static Error refused_default(std::string_view id, std::string_view word,
                               std::string_view command_path, std::string_view reason) noexcept;
  // A defect check_definitions found in `command_path`: the message as given
  // ("duplicate argument id 'a'").
  static Error definition_defect(std::string_view command_path, std::string message) noexcept;

  // Completion: a request "INDEX WORD..." (shell_completion.h), or complete()'s index.
  // "no completion index was given"
  static Error index_missing() noexcept;
  // "the completion index 'x' is not a number"
  static Error index_not_a_number(std::string_view index) noexcept;
  // "the completion index '5' is more than the number of words after the program's name
  // (2)"
  static Error index_out_of_range(std::string_view index, std::size_t word_count) noexcept;
  // "TOOL_COMPLETE names the shell 'csh', which has no completion here (bash, zsh or
  // fish)"; subject: the shell's name.
  static Error unknown_shell(std::string_view variable, std::string_view shell) noexcept;
  // A description asked for (description.h): "TOOL_DESCRIBE names the format 'yaml', which
  // is not written here (json)"; subject: the format.
  static Error unknown_description_format(std::string_view variable,
                                          std::string_view format) noexcept;
  // "cannot write a completion script for the program name 'a b': only letters, digits
  // and '._+-' are safe in a script"
  static Error unsafe_script_name(std::string_view program) noexcept;
  // "'A-B' is not a shell variable name"
  static Error not_a_variable_name(std::string_view variable) noexcept;

  // Manual pages and the reference (docs.h).
  // "'tool a/b' cannot be part of a page name: only letters, digits and '._+-' are, and
  // not a leading '-'"; `subject` is the command path or the section.
  static Error unsafe_page_name(std::string_view subject) noexcept;
  // "two commands would share the page or anchor of 'tool-a-b'"
  static Error duplicate_page_name(std::string_view subject) noexcept;

  // A record with no command line (record_args.h): "the record of 'live signoff' has no
  // command line: its field 'message' ..."; `command` is the subcommand path (context
  // Command), `field` the subject.
  // The grammar has no command `command` (the subject then): "... the grammar has no such
  // command".
  static Error record_undefined_command(std::string_view command) noexcept;
  // "... has no argument of that id in the grammar" (DefinitionDefect)
  static Error record_undefined_field(std::string_view command, std::string_view field) noexcept;
  // A word its argument refuses, by `why` (check_value's verdict): InvalidUtf8 "... holds
  // bytes that are not UTF-8, which the grammar refuses in a text"; EmptyPath (an
  // InvalidValue) "... is an empty path, which the grammar refuses"; any other (an
  // InvalidValue) "... holds a value its argument refuses".
  static Error record_refused_value(std::string_view command, std::string_view field,
                                    ValueFault why) noexcept;
  // "... holds a zero byte, which no process argument can carry"
  static Error record_zero_byte(std::string_view command, std::string_view field) noexcept;
  // "... has no value, while its argument is required"
  static Error record_required_unset(std::string_view command, std::string_view field) noexcept;
  // A relation of the field's argument unmet (RequiredUnset; PriorArg: other): "... is set
  // without 'due', which its argument requires" (Arg::requires_arg), or with `unless`
  // "... has no value, while its argument is required unless 'template' is set, which it
  // is not" (Arg::required_unless).
  static Error record_requirement_unset(std::string_view command, std::string_view field,
                                        std::string_view other, bool unless) noexcept;
  // A required group none of whose members is set (RequiredUnset; subject: the group):
  // "the record of 'restore' has no command line: none of the fields of its required
  // group 'target' is set"
  static Error record_group_unset(std::string_view command, std::string_view group) noexcept;
  // "... is set while the positional before it, 'before', is absent" (PriorArg: before)
  static Error record_positional_gap(std::string_view command, std::string_view field,
                                     std::string_view before) noexcept;
  // "... is set together with 'other', and the grammar refuses the two together"
  // (ArgumentConflict; PriorArg: other)
  static Error record_conflict(std::string_view command, std::string_view field,
                               std::string_view other) noexcept;

  // Response files ('@path' on a command line; ResponseFile, subject: the path as written).
  // "cannot read the response file 'args.txt': No such file or directory"; `reason` is
  // the system's text for the failure.
  static Error response_file_unreadable(std::string_view path, std::string_view reason) noexcept;
  // "the response file 'a.txt' names itself again (through 'b.txt')": `path` is named
  // while it is being read; `through` is the file whose word names it, left out (with
  // its parenthesis) when empty, as for a file that names itself directly.
  static Error response_file_loop(std::string_view path, std::string_view through) noexcept;
  // "response files nest more than 16 deep at 'x.txt'"
  static Error response_file_too_deep(std::string_view path, std::size_t depth) noexcept;
  // "unterminated quote in the response file 'a.txt' at line 3" (the line the quote opens)
  static Error response_file_open_quote(std::string_view path, std::size_t line) noexcept;
  // "response files are read more than 4096 times for one line, at 'x.txt'"
  static Error response_files_too_many(std::string_view path, std::size_t limit) noexcept;
  // A config file (ErrorKind::ConfigFile; subject: the file's name, context Origin:
  // "todo.toml:3:9" where a place in it is at fault). Keys and values from the file are
  // quoted and escaped like typed words.
  // "cannot read the config file 'todo.toml': No such file or directory"
  static Error config_unreadable(std::string_view file, std::string_view reason) noexcept;
  // "todo.toml:3:9: not valid TOML: <what the TOML reader says>"
  static Error config_syntax(std::string_view file, std::size_t line, std::size_t column,
                             std::string_view what) noexcept;
  // A key that names no option or subcommand of its command: "todo.toml:3:1: unknown key
  // 'limt' in [add]" (at the top level: "... unknown key 'limt' at the top level"); a tip
  // when `suggestion` is not empty, SuggestedSubcommand when `is_subcommand` else
  // SuggestedArg.
  static Error config_unknown_key(std::string_view file, std::size_t line, std::size_t column,
                                  std::string_view key, std::string_view table,
                                  std::string_view suggestion, bool is_subcommand) noexcept;
  // "todo.toml:3:9: 'limit' takes an integer (U64), not a string"; `expected` and `got`
  // as in that sentence.
  static Error config_wrong_type(std::string_view file, std::size_t line, std::size_t column,
                                 std::string_view key, std::string_view expected,
                                 std::string_view got) noexcept;

  // --- reading ---
  [[nodiscard]] ErrorKind kind() const noexcept { return kind_; }
  // What the error concerns: the word or argument of a command line, the command path,
  // the field of a record, the page or name refused (see ErrorKind); may be empty.
  [[nodiscard]] const std::string& subject() const noexcept { return subject_; }
  // One line, without the "error: " prefix; for the display kinds, the whole text.
  [[nodiscard]] const std::string& message() const noexcept { return message_; }
  [[nodiscard]] const std::vector<ContextEntry>& context() const noexcept { return context_; }
  // "Usage: ..." of the command concerned; empty until completed.
  [[nodiscard]] const std::string& usage() const noexcept { return usage_; }

  // Without memory for it, the entry is dropped: the kind and message still tell.
  Error& with_context(ContextKind kind, std::string value) noexcept;
  // Says where the value at fault came from when the line did not give it: the message
  // ends " (from the environment variable TODO_LIMIT)", and an Origin entry holds
  // `origin` ("the environment variable TODO_LIMIT", "todo.toml:3:9").
  Error& with_origin(std::string_view origin) noexcept;
  // Completes the error with the usage of `command`, unless it carries one already or
  // is OutOfMemory (without memory to render it, the usage stays empty).
  Error& complete_with(const Command& command) noexcept;
  // The same with a ready usage text ("Usage: ..."), e.g. one rendered with the program
  // name a parse took from argv[0].
  Error& complete_with_usage(std::string usage) noexcept {
    take_usage({std::move(usage), {}});
    return *this;
  }

  // True for help and version requests (not help-on-empty, which is a failure).
  [[nodiscard]] bool is_display() const noexcept {
    return kind_ == ErrorKind::DisplayHelp || kind_ == ErrorKind::DisplayVersion;
  }
  [[nodiscard]] bool is_out_of_memory() const noexcept { return kind_ == ErrorKind::OutOfMemory; }
  // The exit status a command-line tool would use: 0 for display kinds, else 2.
  [[nodiscard]] int exit_code() const noexcept { return is_display() ? 0 : 2; }

  // What a user of a command-line tool sees, or OutOfMemory. Display kinds and
  // help-on-empty: the message itself. Others:
  //   "error: " + message + "\n" [+ "\n  tip: ...\n"] [+ "\n" + usage + "\n"]
  //   + "\nFor more information, try '--help'.\n"
  // Off a terminal this is also what print() writes.
  [[nodiscard]] vesk::expected<std::string, Error> to_string() const noexcept {
    return to_string(TextStyle{});
  }
  // The same in `style`: in colour when it says so, and on a terminal the message
  // wrapped at its width (help and usage were wrapped by the parse that made the error,
  // for the stream print() writes to).
  [[nodiscard]] vesk::expected<std::string, Error> to_string(const TextStyle& style) const noexcept;
  // Writes the error where a command-line tool shows it: help and version on standard
  // output, everything else on standard error, in the style of that stream
  // (style_for(stream, choice)). A program with its own --[no-]color passes its choice,
  // which it reads with Command::typed_value: a failed parse has no result to take it
  // from. True
  // when the whole text was written; without memory to render it, "error: out of memory"
  // goes to standard error and the result is false.
  [[nodiscard]] bool print(ColorChoice choice = ColorChoice::Auto) const noexcept;
  // One line, every text escaped, for test failure messages:
  //   Error { kind: InvalidSubcommand, subject: "foobar", context: [(InvalidSubcommand,
  //           "foobar")], message: "...", usage: "..." }  (on one line)
  // "<no memory>" when memory runs out (that text allocates nothing).
  [[nodiscard]] std::string debug_string() const noexcept;

  // Equal in what they say; where colour goes is not compared.
  friend bool operator==(const Error& a, const Error& b) noexcept {
    return a.kind_ == b.kind_ && a.subject_ == b.subject_ && a.message_ == b.message_ &&
           a.context_ == b.context_ && a.usage_ == b.usage_;
  }

 private:
  // The parse gives its errors their colour spans.
  friend struct detail::ErrorAccess;
  // As complete_with_usage, with where the usage is coloured.
  void take_usage(detail::StyledText usage) noexcept;

  // "out of memory" fits the string's inline storage: no allocation.
  Error() noexcept : kind_(ErrorKind::OutOfMemory), message_("out of memory") {}

  ErrorKind kind_;
  std::string subject_;
  std::string message_;
  std::vector<ContextEntry> context_;
  std::string usage_;
  std::vector<detail::ToneSpan> message_tones_;  // a help text's headings and names
  std::vector<detail::ToneSpan> usage_tones_;
};

}  // namespace vesk::cmdline
