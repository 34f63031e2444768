// SPDX-License-Identifier: MIT
// File: cmdline/errors/error_factory.cpp
//
// One named factory per failure, so that every message of a kind has one wording and
// the offending word is always escaped the same way. Each makes its texts inside a try:
// without memory for them, the error is OutOfMemory.
//
// A failure is the rare path: the factories are cold ([[gnu::cold]]: compiled for size and
// kept apart from the code a successful parse runs), and a message is its pieces joined
// in one call (errors/message.h). Those of a record written back as words are in
// record_errors.cpp.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <vesk/cmdline/error.h>
#include <vesk/text/escape.h>
#include "errors/message.h"

namespace vesk::cmdline {

// Builds the errors for command lines, argument definitions, completion, manual pages, response
// files and config files. A factory hands made a lambda that joins the message, sets the subject
// and adds context entries; if memory runs out on the way, the caller gets OutOfMemory instead of
// an exception. The helpers about and about_arg repeat the subject as the first context entry,
// while factories that construct Error directly leave that entry out. joined measures before it
// appends, and its pieces need to live only until it returns, so temporaries in the braces are
// fine.
std::string detail::joined(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  // The first pass only adds up sizes, so the appends below fit the reserved space: "ab" and "cde"
  // reserve 5.
  for (const std::string_view piece : pieces) size += piece.size();
  std::string out;
  out.reserve(size);
  for (const std::string_view piece : pieces) out += piece;
  return out;
}

namespace {

using detail::joined;
using detail::made;

// Words are shown as typed, but never let invalid bytes or controls reach a terminal.
std::string escaped(std::string_view word) {
  // Gives the word without quotes, the form used for subjects and context values; quoted is the
  // form for messages.
  return vesk::text::escaped(word, vesk::text::kTerminalSafe);
}

// A word as messages show it: in single quotes, escaped for a terminal.
std::string quoted(std::string_view word) {
  // The quotes are added outside the escaping, so they stay plain, and an empty word still shows
  // as ''.
  std::string out = "'";
  vesk::text::append_escaped(out, word, vesk::text::kTerminalSafe);
  out += '\'';
  return out;
}

// An error whose subject is also its first context entry, of kind `context`.
Error about(ErrorKind kind, std::string message, std::string subject, ContextKind context) {
  Error e(kind, std::move(message), std::move(subject));
  // The parameter was moved from on the line above, so the value is read back from the error;
  // using `subject` here would store an unspecified, probably empty, string.
  e.with_context(context, e.subject());
  return e;
}

// An error about the argument `arg`, as shown ("--name <VALUE>").
Error about_arg(ErrorKind kind, std::string message, std::string_view arg) {
  // `arg` is copied as given. Callers that pass an id rather than a display form escape it first.
  return about(kind, std::move(message), std::string(arg), ContextKind::InvalidArg);
}

}  // namespace

// --- a command line ---

[[gnu::cold]] Error Error::invalid_subcommand(std::string_view word,
                                              std::string_view suggestion) noexcept {
  // Capturing by reference is enough because made runs the lambda before it returns. Every string
  // is built inside it, since an allocation outside would throw straight into the noexcept
  // boundary.
  return made([&] {
    // The word appears in two forms: for ad the message is "unrecognized subcommand 'ad'", while
    // the subject and the InvalidSubcommand entry are a bare ad.
    Error e =
        about(ErrorKind::InvalidSubcommand, joined({"unrecognized subcommand ", quoted(word)}),
              escaped(word), ContextKind::InvalidSubcommand);
    // An empty suggestion means there is none, and no entry is added, so the presence of the entry
    // is itself the signal.
    if (!suggestion.empty())
      e.with_context(ContextKind::SuggestedSubcommand, std::string(suggestion));
    return e;
  });
}

[[gnu::cold]] Error Error::unknown_argument(std::string_view word,
                                            std::string_view suggestion) noexcept {
  return made([&] {
    Error e =
        about(ErrorKind::UnknownArgument, joined({"unexpected argument ", quoted(word), " found"}),
              escaped(word), ContextKind::InvalidArg);
    // The suggestion goes to the context only; the message stays the same with or without it.
    if (!suggestion.empty()) e.with_context(ContextKind::SuggestedArg, std::string(suggestion));
    return e;
  });
}

// The wording is that of unknown_argument, so the kind, not the message, tells a stray positional
// from an unknown argument.
[[gnu::cold]] Error Error::unexpected_positional(std::string_view word) noexcept {
  return made([&] {
    return about(ErrorKind::UnexpectedPositional,
                 joined({"unexpected argument ", quoted(word), " found"}), escaped(word),
                 ContextKind::InvalidArg);
  });
}

[[gnu::cold]] Error Error::missing_required(std::string_view arg) noexcept {
  return made([&] {
    // The argument follows the colon without quotes, unlike in the other argument messages.
    return about_arg(ErrorKind::MissingRequiredArgument,
                     joined({"the following required argument was not provided: ", arg}), arg);
  });
}

[[gnu::cold]] Error Error::missing_subcommand(std::string_view command_path,
                                              std::span<const std::string_view> valid) noexcept {
  return made([&] {
    // The subject and the InvalidSubcommand entry hold the path of the command that lacks a
    // subcommand, not a word someone typed as one.
    Error e =
        about(ErrorKind::MissingSubcommand,
              joined({quoted(command_path), " requires a subcommand but one was not provided"}),
              escaped(command_path), ContextKind::InvalidSubcommand);
    // Names are added in the order of `valid`; an empty span leaves just the entry for the command
    // path.
    for (std::string_view name : valid)
      e.with_context(ContextKind::ValidSubcommands, std::string(name));
    return e;
  });
}

[[gnu::cold]] Error Error::argument_conflict(std::string_view arg,
                                             std::string_view prior) noexcept {
  return made([&] {
    // The order of the two arguments matters: the first becomes the subject and the InvalidArg
    // entry, the second is recorded as PriorArg.
    Error e =
        about_arg(ErrorKind::ArgumentConflict,
                  joined({"the argument '", arg, "' cannot be used with '", prior, "'"}), arg);
    e.with_context(ContextKind::PriorArg, std::string(prior));
    return e;
  });
}

[[gnu::cold]] Error Error::missing_requirement(std::string_view arg,
                                               std::string_view required) noexcept {
  return made([&] {
    // The roles turn round here: the subject is the absent argument, and the one that was given
    // becomes PriorArg. With arg --key and required --cert the message reads "the argument '--key'
    // cannot be used without '--cert'", and the subject is --cert.
    Error e = about_arg(
        ErrorKind::MissingRequiredArgument,
        joined({"the argument '", arg, "' cannot be used without '", required, "'"}), required);
    e.with_context(ContextKind::PriorArg, std::string(arg));
    return e;
  });
}

[[gnu::cold]] Error Error::missing_required_unless(std::string_view arg,
                                                   std::string_view other) noexcept {
  return made([&] {
    // Here the missing argument is the subject again, and PriorArg holds the alternative that
    // would have lifted the requirement, so that entry does not mean the other argument was given.
    Error e = about_arg(
        ErrorKind::MissingRequiredArgument,
        joined({"the argument '", arg, "' is required unless '", other, "' is given"}), arg);
    e.with_context(ContextKind::PriorArg, std::string(other));
    return e;
  });
}

[[gnu::cold]] Error Error::missing_required_unless(std::string_view arg,
                                                   std::span<const std::string> others) noexcept {
  return made([&] {
    // Becomes "'--a' or '--b'" for two names. The emptiness test works as a first-item check
    // because the quotes make the text non-empty after one round, even for an empty name.
    std::string named;
    for (const std::string& other : others) {
      if (!named.empty()) named += " or ";
      named += joined({"'", other, "'"});
    }
    Error e = about_arg(
        ErrorKind::MissingRequiredArgument,
        joined({"the argument '", arg, "' is required unless ", named, " is given"}), arg);
    // The message lists all the alternatives but the context keeps just the first. The check is
    // needed because front() on an empty span is undefined.
    if (!others.empty()) e.with_context(ContextKind::PriorArg, others.front());
    return e;
  });
}

[[gnu::cold]] Error Error::value_out_of_range(std::string_view value, std::string_view arg,
                                              std::string_view range) noexcept {
  // The outer made guards the reason string, which is built before invalid_value is entered.
  // invalid_value has its own guard, and an OutOfMemory it returns passes through unchanged. A
  // range of "1 to 9" gives the reason "not in the range 1 to 9".
  return made([&] { return invalid_value(value, arg, joined({"not in the range ", range})); });
}

[[gnu::cold]] Error Error::no_value(std::string_view arg) noexcept {
  return made([&] {
    return about_arg(ErrorKind::NoValue,
                     joined({"a value is required for '", arg, "' but none was supplied"}), arg);
  });
}

[[gnu::cold]] Error Error::unexpected_value(std::string_view value, std::string_view arg) noexcept {
  return made([&] {
    // The argument is the subject, not the surplus value; the value goes into the message quoted
    // and into the context escaped without quotes.
    Error e = about_arg(ErrorKind::UnexpectedValue,
                        joined({"unexpected value ", quoted(value), " for '", arg,
                                "' found; no more were expected"}),
                        arg);
    e.with_context(ContextKind::InvalidValue, escaped(value));
    return e;
  });
}

[[gnu::cold]] Error Error::used_twice(std::string_view arg) noexcept {
  return made([&] {
    return about_arg(ErrorKind::ArgumentUsedTwice,
                     joined({"the argument '", arg, "' cannot be used multiple times"}), arg);
  });
}

[[gnu::cold]] Error Error::invalid_value(std::string_view value, std::string_view arg,
                                         std::string_view reason) noexcept {
  return made([&] {
    // The reason closes the message exactly as passed, so making it fit for display is up to the
    // caller. invalid_choice, for one, assembles it from quoted words.
    Error e =
        about_arg(ErrorKind::InvalidValue,
                  joined({"invalid value ", quoted(value), " for '", arg, "': ", reason}), arg);
    e.with_context(ContextKind::InvalidValue, escaped(value));
    return e;
  });
}

[[gnu::cold]] Error Error::invalid_choice(std::string_view value, std::string_view arg,
                                          std::span<const std::string_view> possible,
                                          std::string_view suggestion) noexcept {
  return made([&] {
    // The same wording as a refused boolean: "expected 'true' or 'false'".
    std::string expected = "expected one of ";
    // For red and green this gives "expected one of 'red', 'green'", which then serves as the
    // reason in invalid_value.
    for (std::size_t i = 0; i < possible.size(); ++i) {
      if (i > 0) expected += ", ";
      expected += quoted(possible[i]);
    }
    Error e = invalid_value(value, arg, expected);
    // invalid_value is noexcept and reports a lack of memory through its result, so the
    // surrounding try never sees it. Without this check the choices would be attached to an
    // OutOfMemory error, and more memory would be asked for.
    if (e.is_out_of_memory()) return e;
    // The choices are stored one by one besides being in the message, so code that reads the
    // context need not take the text apart.
    for (std::string_view word : possible) e.with_context(ContextKind::ValidValues, escaped(word));
    if (!suggestion.empty()) e.with_context(ContextKind::SuggestedValue, escaped(suggestion));
    return e;
  });
}

[[gnu::cold]] Error Error::invalid_utf8_value(std::string_view value,
                                              std::string_view arg) noexcept {
  return made([&] {
    // The message names the argument alone. The offending bytes appear only in the InvalidValue
    // entry, where escaping has made them printable.
    Error e = about_arg(ErrorKind::InvalidUtf8,
                        joined({"invalid UTF-8 was detected in '", arg, "'"}), arg);
    e.with_context(ContextKind::InvalidValue, escaped(value));
    return e;
  });
}

[[gnu::cold]] Error Error::invalid_utf8_word(std::string_view word) noexcept {
  return made([&] {
    // No argument is known at this point, so the word itself is the subject and is filed as
    // InvalidValue, not InvalidArg.
    return about(ErrorKind::InvalidUtf8, joined({"invalid UTF-8 was detected in ", quoted(word)}),
                 escaped(word), ContextKind::InvalidValue);
  });
}

[[gnu::cold]] Error Error::display_help(std::string_view command_path, std::string text) noexcept {
  // The finished help text travels as the error's message, moved rather than copied, with the
  // command path as subject. There is no context entry, and the kind is what marks this as output
  // to show rather than a failure.
  return made(
      [&] { return Error(ErrorKind::DisplayHelp, std::move(text), std::string(command_path)); });
}

[[gnu::cold]] Error Error::display_version(std::string_view command_path,
                                           std::string text) noexcept {
  // Built like display_help; callers must look at the kind to tell the two apart.
  return made(
      [&] { return Error(ErrorKind::DisplayVersion, std::move(text), std::string(command_path)); });
}

[[gnu::cold]] Error Error::help_on_empty(std::string_view command_path, std::string text) noexcept {
  return made([&] {
    // The kind is the only difference from display_help, so help shown because something was
    // missing can be handled apart from help in general.
    return Error(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, std::move(text),
                 std::string(command_path));
  });
}

// --- the definitions ---

[[gnu::cold]] Error Error::undefined_id(std::string_view id,
                                        std::string_view command_path) noexcept {
  return made([&] {
    // escaped(id) is a temporary passed as a view; it lives until the end of this full expression,
    // and about_arg copies it before then.
    return about_arg(ErrorKind::DefinitionDefect,
                     joined({"the argument id '", id, "' is not defined on '", command_path, "'"}),
                     escaped(id));
  });
}

[[gnu::cold]] Error Error::wrong_value_type(std::string_view id, std::string_view command_path,
                                            std::string_view holds,
                                            std::string_view taken_as) noexcept {
  return made([&] {
    return about_arg(ErrorKind::DefinitionDefect,
                     joined({"the argument '", id, "' of '", command_path, "' holds ", holds,
                             " values but was taken as ", taken_as}),
                     escaped(id));
  });
}

[[gnu::cold]] Error Error::refused_when_taken(std::string_view id, std::string_view word,
                                              std::string_view command_path,
                                              std::string_view reason) noexcept {
  return made([&] {
    // The kind is DefinitionDefect and not InvalidValue because the word had already passed the
    // argument's check: the check and the later conversion disagree, which the person typing
    // cannot mend.
    return about_arg(ErrorKind::DefinitionDefect,
                     joined({"the value '", word, "' of argument '", id, "' of '", command_path,
                             "' passed its check but was refused when taken: ", reason}),
                     escaped(id));
  });
}

[[gnu::cold]] Error Error::refused_default(std::string_view id, std::string_view word,
                                           std::string_view command_path,
                                           std::string_view reason) noexcept {
  return made([&] {
    // A default comes from the definition and not from the command line, so its refusal is a
    // DefinitionDefect too. The id is the subject; the default word is in the message only.
    return about_arg(ErrorKind::DefinitionDefect,
                     joined({"the default '", word, "' of argument '", id, "' of '", command_path,
                             "' is refused: ", reason}),
                     escaped(id));
  });
}

[[gnu::cold]] Error Error::definition_defect(std::string_view command_path,
                                             std::string message) noexcept {
  return made([&] {
    // Takes a message already worded by the caller. The subject is the command path, and no
    // InvalidArg entry is added as in the other definition errors, because no single argument is
    // named.
    return Error(ErrorKind::DefinitionDefect, std::move(message), std::string(command_path));
  });
}

// --- completion ---

[[gnu::cold]] Error Error::index_missing() noexcept {
  // Nothing is captured and no subject is passed, yet made is still needed because the message
  // itself may have to be allocated.
  return made(
      [] { return Error(ErrorKind::MissingRequiredArgument, "no completion index was given"); });
}

[[gnu::cold]] Error Error::index_not_a_number(std::string_view index) noexcept {
  return made([&] {
    // Uses about rather than about_arg since the index belongs to no argument; it is recorded as
    // InvalidValue.
    return about(ErrorKind::InvalidValue,
                 joined({"the completion index ", quoted(index), " is not a number"}),
                 escaped(index), ContextKind::InvalidValue);
  });
}

[[gnu::cold]] Error Error::index_out_of_range(std::string_view index,
                                              std::size_t word_count) noexcept {
  return made([&] {
    // The index stays text, so it is shown as it was received. With index 9 and a count of 4 the
    // message ends "after the program's name (4)".
    return about(ErrorKind::IndexOutOfRange,
                 joined({"the completion index ", quoted(index),
                         " is more than the number of words after the program's name (",
                         std::to_string(word_count), ")"}),
                 escaped(index), ContextKind::InvalidValue);
  });
}

[[gnu::cold]] Error Error::unknown_description_format(std::string_view variable,
                                                      std::string_view format) noexcept {
  return made([&] {
    // The subject is the refused format, not the variable that named it; the variable opens the
    // message as given. The format in parentheses is fixed text, to be changed by hand when
    // another is supported.
    return about(ErrorKind::InvalidValue,
                 joined({variable, " names the format ", quoted(format),
                         ", which is not written here (json)"}),
                 escaped(format), ContextKind::InvalidValue);
  });
}

[[gnu::cold]] Error Error::unknown_shell(std::string_view variable,
                                         std::string_view shell) noexcept {
  return made([&] {
    // The shells in parentheses are a literal too, so support for another shell needs an edit here
    // or the message will be out of date.
    return about(ErrorKind::InvalidValue,
                 joined({variable, " names the shell ", quoted(shell),
                         ", which has no completion here (bash, zsh or fish)"}),
                 escaped(shell), ContextKind::InvalidValue);
  });
}

[[gnu::cold]] Error Error::unsafe_script_name(std::string_view program) noexcept {
  return made([&] {
    // Built without about, so the name is in the subject and the message but in no context entry.
    // The characters listed are plain text here; the test itself is made by the caller, and the
    // two must agree.
    return Error(ErrorKind::UnsafeName,
                 joined({"cannot write a completion script for the program name ", quoted(program),
                         ": only letters, digits and '._+-' are safe in a script"}),
                 escaped(program));
  });
}

[[gnu::cold]] Error Error::not_a_variable_name(std::string_view variable) noexcept {
  return made([&] {
    // Shares the UnsafeName kind with unsafe_script_name, so the message is what separates a bad
    // variable from a bad program name.
    return Error(ErrorKind::UnsafeName, joined({quoted(variable), " is not a shell variable name"}),
                 escaped(variable));
  });
}

// --- manual pages and the reference ---

[[gnu::cold]] Error Error::unsafe_page_name(std::string_view subject) noexcept {
  return made([&] {
    // The last two literals have no comma between them, so the compiler joins them into one piece;
    // the space that ends the first keeps the words apart.
    return Error(ErrorKind::UnsafeName,
                 joined({"'", subject,
                         "' cannot be part of a page name: only letters, digits and '._+-' are, "
                         "and not a leading '-'"}),
                 std::string(subject));
  });
}

[[gnu::cold]] Error Error::duplicate_page_name(std::string_view subject) noexcept {
  return made([&] {
    // Only the shared name is reported, as the subject; the two commands that lead to it are not
    // told apart.
    return Error(ErrorKind::DuplicateName,
                 joined({"two commands would share the page or anchor of '", subject, "'"}),
                 std::string(subject));
  });
}

// --- response files ---

[[gnu::cold]] Error Error::response_file_unreadable(std::string_view path,
                                                    std::string_view reason) noexcept {
  return made([&] {
    return Error(ErrorKind::ResponseFile,
                 joined({"cannot read the response file ", quoted(path), ": ", reason}),
                 escaped(path));
  });
}

[[gnu::cold]] Error Error::response_file_loop(std::string_view path,
                                              std::string_view through) noexcept {
  return made([&] {
    std::string message = joined({"the response file ", quoted(path), " names itself again"});
    // An empty `through` means the loop has no file in between to name. With path a and through b
    // the message is "the response file 'a' names itself again (through 'b')".
    if (!through.empty()) message += joined({" (through ", quoted(through), ")"});
    return Error(ErrorKind::ResponseFile, std::move(message), escaped(path));
  });
}

[[gnu::cold]] Error Error::response_file_too_deep(std::string_view path,
                                                  std::size_t depth) noexcept {
  return made([&] {
    // `depth` is printed as the limit that was passed, not as the depth reached: 8 gives "nest
    // more than 8 deep".
    return Error(ErrorKind::ResponseFile,
                 joined({"response files nest more than ", std::to_string(depth), " deep at ",
                         quoted(path)}),
                 escaped(path));
  });
}

[[gnu::cold]] Error Error::response_file_open_quote(std::string_view path,
                                                    std::size_t line) noexcept {
  return made([&] {
    // The line number is printed unchanged, so the caller decides whether counting starts at 0 or
    // 1.
    return Error(ErrorKind::ResponseFile,
                 joined({"unterminated quote in the response file ", quoted(path), " at line ",
                         std::to_string(line)}),
                 escaped(path));
  });
}

[[gnu::cold]] Error Error::response_files_too_many(std::string_view path,
                                                   std::size_t limit) noexcept {
  return made([&] {
    // This limit counts reads, not nesting: files that are shallow but named many times can reach
    // it while response_file_too_deep does not apply. The path is the file at which it was
    // reached.
    return Error(ErrorKind::ResponseFile,
                 joined({"response files are read more than ", std::to_string(limit),
                         " times for one line, at ", quoted(path)}),
                 escaped(path));
  });
}

// --- a config file ---

namespace {

// "todo.toml:3:9", the place in a config file a value or a fault is at.
std::string config_origin(std::string_view file, std::size_t line, std::size_t column) {
  // The file name is escaped here, so the result can go into a message or a context entry as it
  // is. Line and column are printed as passed.
  return joined({escaped(file), ":", std::to_string(line), ":", std::to_string(column)});
}

// An error at a place in a config file: the message begins with the place.
Error config_error_at(std::string_view file, std::size_t line, std::size_t column,
                      std::string_view what) {
  std::string origin = config_origin(file, line, column);
  // joined copies the origin into the message before the next line moves it into the context; in
  // the other order the message would lose its place.
  Error e(ErrorKind::ConfigFile, joined({origin, ": ", what}), escaped(file));
  e.with_context(ContextKind::Origin, std::move(origin));
  return e;
}

}  // namespace

[[gnu::cold]] Error Error::config_unreadable(std::string_view file,
                                             std::string_view reason) noexcept {
  return made([&] {
    // There is no position to give when the file could not be read, so this bypasses
    // config_error_at and adds no Origin entry. The reason is escaped as well as the name.
    return Error(ErrorKind::ConfigFile,
                 joined({"cannot read the config file ", quoted(file), ": ", escaped(reason)}),
                 escaped(file));
  });
}

[[gnu::cold]] Error Error::config_syntax(std::string_view file, std::size_t line,
                                         std::size_t column, std::string_view what) noexcept {
  return made([&] {
    return config_error_at(file, line, column, joined({"not valid TOML: ", escaped(what)}));
  });
}

[[gnu::cold]] Error Error::config_unknown_key(std::string_view file, std::size_t line,
                                              std::size_t column, std::string_view key,
                                              std::string_view table, std::string_view suggestion,
                                              bool is_subcommand) noexcept {
  return made([&] {
    std::string what = joined({"unknown key ", quoted(key)});
    // An empty table name stands for the top level. Key colr in table ui gives "unknown key 'colr'
    // in [ui]"; with no table it gives "unknown key 'colr' at the top level".
    what +=
        table.empty() ? std::string(" at the top level") : joined({" in [", escaped(table), "]"});
    Error e = config_error_at(file, line, column, what);
    if (!suggestion.empty()) {
      // The flag affects just the kind under which the suggestion is filed, so the same text can
      // be offered as a subcommand or as an argument. The message is the same either way.
      e.with_context(is_subcommand ? ContextKind::SuggestedSubcommand : ContextKind::SuggestedArg,
                     std::string(suggestion));
    }
    return e;
  });
}

[[gnu::cold]] Error Error::config_wrong_type(std::string_view file, std::size_t line,
                                             std::size_t column, std::string_view key,
                                             std::string_view expected,
                                             std::string_view got) noexcept {
  return made([&] {
    // `expected` and `got` must be phrases that fit the sentence, article included: "an integer"
    // and "a string" give "'port' takes an integer, not a string" after the place.
    return config_error_at(file, line, column,
                           joined({quoted(key), " takes ", expected, ", not ", got}));
  });
}

}  // namespace vesk::cmdline
