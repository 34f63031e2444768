// File: vesk/cmdline/error.h
//
// A parse error is a value: a kind, context entries (what was wrong, what was
// expected, a suggestion), a one-line message, and the usage of the command where it
// arose. Nothing in the engine prints, throws or ends the process; the caller decides.
// Help and version requests are errors of their own kinds whose message is the text
// to show, so a caller can tell them apart with is_display().
//
// Example:
//   auto m = root.try_parse(argv);
//   if (!m) {
//     const cmdline::Error& e = m.error();
//     std::fputs(e.to_string().c_str(), e.is_display() ? stdout : stderr);
//   }
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk::cmdline {

class Command;

enum class ErrorKind : std::uint8_t {
  InvalidSubcommand,        // a word where a subcommand was expected that names none
  UnknownArgument,          // '--name' or '-x' that the command does not define
  UnexpectedPositional,     // more positional words than the command defines
  MissingRequiredArgument,  // a required positional (or, in conversions, a value) is absent
  MissingSubcommand,        // the command requires a subcommand and none was given
  ArgumentConflict,         // two arguments that exclude each other were both given
  NoValue,                  // an option without its value
  UnexpectedValue,          // a flag given a value ('--flag=x')
  ArgumentUsedTwice,        // the same flag or single-value option given twice
  InvalidValue,             // not a decimal number, out of range, empty path, no choice
  InvalidUtf8,              // a text value that is not valid UTF-8
  DisplayHelp,              // -h, --help or the help subcommand: message is the help
  DisplayVersion,           // -V or --version: message is the version text
  DisplayHelpOnMissingArgumentOrSubcommand,  // help-on-empty: message is the help
  DefinitionDefect,  // a parse result was read with an unknown id or wrong type
};

enum class ContextKind : std::uint8_t {
  InvalidSubcommand,    // the word that named no subcommand
  InvalidArg,           // the argument concerned, as '--name <VALUE>', '<ID>' or '-m'
  InvalidValue,         // the offending value
  PriorArg,             // the other argument of a conflict
  SuggestedSubcommand,  // a close real subcommand name
  SuggestedArg,         // a close real long option
  ValidSubcommands,     // the subcommands a command accepts (missing subcommand)
  ValidValues,          // the words an argument accepts, one entry each
  SuggestedValue,       // a close possible value of such an argument
};

std::string_view to_string(ErrorKind kind) noexcept;
std::string_view to_string(ContextKind kind) noexcept;

struct ContextEntry {
  ContextKind kind;
  std::string value;
  friend bool operator==(const ContextEntry&, const ContextEntry&) = default;
};

class Error {
 public:
  // Makes an error from a kind and a message text (no usage yet).
  Error(ErrorKind kind, std::string message) : kind_(kind), message_(std::move(message)) {}
  // What an operation returns when memory ran out; making it allocates nothing. Its
  // kind stays InvalidValue, which every caller already handles; is_out_of_memory()
  // tells it apart.
  static Error out_of_memory() noexcept { return Error(ErrorKind::InvalidValue); }

  ErrorKind kind() const noexcept { return kind_; }
  // One line, without the "error: " prefix; for the display kinds, the whole text.
  const std::string& message() const noexcept { return message_; }
  const std::vector<ContextEntry>& context() const noexcept { return context_; }
  // "Usage: ..." of the command concerned; empty until completed.
  const std::string& usage() const noexcept { return usage_; }

  // Without memory for it, the entry is dropped: the kind and message still tell.
  Error& with_context(ContextKind kind, std::string value) noexcept {
    try {
      context_.push_back({kind, std::move(value)});
    } catch (const std::bad_alloc&) {
    }
    return *this;
  }
  // Completes the error with the usage of `command`, unless it carries one already
  // (without memory to render it, the usage stays empty).
  Error& complete_with(const Command& command) noexcept;
  // The same with a ready usage text ("Usage: ..."), e.g. one rendered with the program
  // name a parse took from argv[0].
  Error& complete_with_usage(std::string usage) {
    if (usage_.empty()) usage_ = std::move(usage);
    return *this;
  }

  // True for help and version requests (not help-on-empty, which is a failure).
  bool is_display() const noexcept {
    return kind_ == ErrorKind::DisplayHelp || kind_ == ErrorKind::DisplayVersion;
  }
  // True for the error out_of_memory() makes (no parse ever words a value error so).
  bool is_out_of_memory() const noexcept {
    return kind_ == ErrorKind::InvalidValue && message_ == "out of memory";
  }
  // The exit status a command-line tool would use: 0 for display kinds, else 2.
  int exit_code() const noexcept { return is_display() ? 0 : 2; }

  // What a user sees (empty if memory ran out). Display kinds and help-on-empty: the
  // message itself. Others:
  //   "error: " + message + "\n" [+ "\n  tip: ...\n"] + "\n" + usage
  //   + "\n\nFor more information, try '--help'.\n"
  std::string to_string() const;
  // One line, every text escaped, for test failure messages:
  //   Error { kind: InvalidSubcommand, context: [(InvalidSubcommand, "foobar")],
  //           message: "...", usage: "..." }  (on one line)
  std::string debug_string() const;

  friend bool operator==(const Error&, const Error&) = default;

 private:
  // "out of memory" fits the string's inline storage: no allocation.
  explicit Error(ErrorKind kind) noexcept : kind_(kind), message_("out of memory") {}

  ErrorKind kind_;
  std::string message_;
  std::vector<ContextEntry> context_;
  std::string usage_;
};

}  // namespace vesk::cmdline
