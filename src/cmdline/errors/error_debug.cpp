// SPDX-License-Identifier: MIT
// File: cmdline/errors/error_debug.cpp
//
// An error as a test failure message shows it: the names of its kinds and its one-line
// debug rendering. Apart from error.cpp, so that a program that only shows its errors
// links none of it.
#include <string>
#include <string_view>

#include <vesk/cmdline/error.h>
#include <vesk/text/escape.h>

namespace vesk::cmdline {

// Turns an error into text for test output. Two switches map error kinds and context kinds to
// their enumerator names, and debug_string joins those names with the subject, the context
// entries, the message and the usage. The names are string literals, so the returned views stay
// valid for the whole run, and memory is first needed when debug_string builds its own string.
std::string_view to_string(ErrorKind kind) noexcept {
  // There is no default label, so a compiler that checks switches over enums can report an
  // enumerator added without a name.
  switch (kind) {
    case ErrorKind::InvalidSubcommand:
      return "InvalidSubcommand";
    case ErrorKind::UnknownArgument:
      return "UnknownArgument";
    case ErrorKind::UnexpectedPositional:
      return "UnexpectedPositional";
    case ErrorKind::MissingRequiredArgument:
      return "MissingRequiredArgument";
    case ErrorKind::MissingSubcommand:
      return "MissingSubcommand";
    case ErrorKind::ArgumentConflict:
      return "ArgumentConflict";
    case ErrorKind::NoValue:
      return "NoValue";
    case ErrorKind::UnexpectedValue:
      return "UnexpectedValue";
    case ErrorKind::ArgumentUsedTwice:
      return "ArgumentUsedTwice";
    case ErrorKind::InvalidValue:
      return "InvalidValue";
    case ErrorKind::InvalidUtf8:
      return "InvalidUtf8";
    case ErrorKind::DisplayHelp:
      return "DisplayHelp";
    case ErrorKind::DisplayVersion:
      return "DisplayVersion";
    case ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand:
      return "DisplayHelpOnMissingArgumentOrSubcommand";
    case ErrorKind::DefinitionDefect:
      return "DefinitionDefect";
    case ErrorKind::OutOfMemory:
      return "OutOfMemory";
    case ErrorKind::IndexOutOfRange:
      return "IndexOutOfRange";
    case ErrorKind::UnsafeName:
      return "UnsafeName";
    case ErrorKind::DuplicateName:
      return "DuplicateName";
    case ErrorKind::ZeroByte:
      return "ZeroByte";
    case ErrorKind::PositionalGap:
      return "PositionalGap";
    case ErrorKind::RequiredUnset:
      return "RequiredUnset";
    case ErrorKind::ResponseFile:
      return "ResponseFile";
    case ErrorKind::ConfigFile:
      return "ConfigFile";
    case ErrorKind::InvalidDescription:
      return "InvalidDescription";
  }
  // Reached by a value that matches no case, such as an integer cast to ErrorKind. Without it the
  // call would run off the end of a non-void function, which is undefined.
  return "Unknown";
}

// InvalidSubcommand and InvalidValue are names in both enums, so the text alone does not tell
// which overload made it.
std::string_view to_string(ContextKind kind) noexcept {
  switch (kind) {
    case ContextKind::InvalidSubcommand:
      return "InvalidSubcommand";
    case ContextKind::InvalidArg:
      return "InvalidArg";
    case ContextKind::InvalidValue:
      return "InvalidValue";
    case ContextKind::PriorArg:
      return "PriorArg";
    case ContextKind::SuggestedSubcommand:
      return "SuggestedSubcommand";
    case ContextKind::SuggestedArg:
      return "SuggestedArg";
    case ContextKind::ValidSubcommands:
      return "ValidSubcommands";
    case ContextKind::ValidValues:
      return "ValidValues";
    case ContextKind::SuggestedValue:
      return "SuggestedValue";
    case ContextKind::Command:
      return "Command";
    case ContextKind::Origin:
      return "Origin";
  }
  return "Unknown";
}

// The try covers the whole body: a bad_alloc that left this noexcept function would end the
// program. For kind NoValue, subject x and one InvalidArg entry x, the line begins: Error { kind:
// NoValue, subject: "x", context: [(InvalidArg, "x")].
std::string Error::debug_string() const noexcept try {
  std::string out = "Error { kind: ";
  // The namespace is spelled out so that a member named to_string could not hide the free
  // functions.
  out += cmdline::to_string(kind_);
  out += ", subject: \"";
  vesk::text::append_escaped(out, subject_, vesk::text::kTerminalSafeQuoted);
  out += "\", context: [";
  // Puts the separator before each entry but the first, so an empty context prints as [] and no
  // comma trails.
  bool first = true;
  for (const ContextEntry& entry : context_) {
    if (!first) out += ", ";
    first = false;
    out += '(';
    out += cmdline::to_string(entry.kind);
    out += ", \"";
    vesk::text::append_escaped(out, entry.value, vesk::text::kTerminalSafeQuoted);
    out += "\")";
  }
  out += "], message: \"";
  vesk::text::append_escaped(out, message_, vesk::text::kTerminalSafeQuoted);
  out += "\", usage: \"";
  vesk::text::append_escaped(out, usage_, vesk::text::kTerminalSafeQuoted);
  out += "\" }";
  return out;
} catch (const std::bad_alloc&) {
  return "<no memory>";  // fits a string's inline storage: allocates nothing
}

}  // namespace vesk::cmdline
