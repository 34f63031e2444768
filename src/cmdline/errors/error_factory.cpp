// File: cmdline/errors/error_factory.cpp
#include "errors/error_factory.h"

#include <utility>

#include <vesk/text/escape.h>

namespace vesk::cmdline::detail {
namespace {

// Words are shown as typed, but never let invalid bytes or controls reach a terminal.
std::string escaped(std::string_view word) {
  return vesk::text::escaped(word, vesk::text::kTerminalSafe);
}

}  // namespace

std::string quoted(std::string_view word) {
  std::string out = "'";
  vesk::text::append_escaped(out, word, vesk::text::kTerminalSafe);
  out += '\'';
  return out;
}

Error invalid_subcommand(std::string_view word, std::string_view suggestion) {
  Error e(ErrorKind::InvalidSubcommand, "unrecognized subcommand " + quoted(word));
  e.with_context(ContextKind::InvalidSubcommand, escaped(word));
  if (!suggestion.empty())
    e.with_context(ContextKind::SuggestedSubcommand, std::string(suggestion));
  return e;
}

Error unknown_argument(std::string_view word, std::string_view suggestion) {
  Error e(ErrorKind::UnknownArgument, "unexpected argument " + quoted(word) + " found");
  e.with_context(ContextKind::InvalidArg, escaped(word));
  if (!suggestion.empty()) e.with_context(ContextKind::SuggestedArg, std::string(suggestion));
  return e;
}

Error unexpected_positional(std::string_view word) {
  Error e(ErrorKind::UnexpectedPositional, "unexpected argument " + quoted(word) + " found");
  e.with_context(ContextKind::InvalidArg, escaped(word));
  return e;
}

Error missing_required(std::string_view arg_display) {
  Error e(ErrorKind::MissingRequiredArgument,
          "the following required argument was not provided: " + std::string(arg_display));
  e.with_context(ContextKind::InvalidArg, std::string(arg_display));
  return e;
}

Error missing_subcommand(std::string_view command_path, std::span<const std::string_view> valid) {
  Error e(ErrorKind::MissingSubcommand,
          quoted(command_path) + " requires a subcommand but one was not provided");
  e.with_context(ContextKind::InvalidSubcommand, escaped(command_path));
  for (std::string_view name : valid)
    e.with_context(ContextKind::ValidSubcommands, std::string(name));
  return e;
}

Error conflict(std::string_view arg_display, std::string_view prior_display) {
  Error e(ErrorKind::ArgumentConflict, "the argument '" + std::string(arg_display) +
                                           "' cannot be used with '" + std::string(prior_display) +
                                           "'");
  e.with_context(ContextKind::InvalidArg, std::string(arg_display));
  e.with_context(ContextKind::PriorArg, std::string(prior_display));
  return e;
}

Error no_value(std::string_view arg_display) {
  Error e(ErrorKind::NoValue,
          "a value is required for '" + std::string(arg_display) + "' but none was supplied");
  e.with_context(ContextKind::InvalidArg, std::string(arg_display));
  return e;
}

Error unexpected_value(std::string_view value, std::string_view arg_display) {
  Error e(ErrorKind::UnexpectedValue, "unexpected value " + quoted(value) + " for '" +
                                          std::string(arg_display) +
                                          "' found; no more were expected");
  e.with_context(ContextKind::InvalidArg, std::string(arg_display));
  e.with_context(ContextKind::InvalidValue, escaped(value));
  return e;
}

Error used_twice(std::string_view arg_display) {
  Error e(ErrorKind::ArgumentUsedTwice,
          "the argument '" + std::string(arg_display) + "' cannot be used multiple times");
  e.with_context(ContextKind::InvalidArg, std::string(arg_display));
  return e;
}

Error invalid_value(std::string_view value, std::string_view arg_display, std::string_view reason) {
  Error e(ErrorKind::InvalidValue, "invalid value " + quoted(value) + " for '" +
                                       std::string(arg_display) + "': " + std::string(reason));
  e.with_context(ContextKind::InvalidArg, std::string(arg_display));
  e.with_context(ContextKind::InvalidValue, escaped(value));
  return e;
}

Error invalid_choice(std::string_view value, std::string_view arg_display,
                     std::span<const std::string_view> possible, std::string_view suggestion) {
  // The same wording as a refused boolean: "expected 'true' or 'false'".
  std::string expected = "expected one of ";
  for (std::size_t i = 0; i < possible.size(); ++i) {
    if (i > 0) expected += ", ";
    expected += quoted(possible[i]);
  }
  Error e = invalid_value(value, arg_display, expected);
  for (std::string_view word : possible) e.with_context(ContextKind::ValidValues, escaped(word));
  if (!suggestion.empty()) e.with_context(ContextKind::SuggestedValue, escaped(suggestion));
  return e;
}

Error invalid_utf8_value(std::string_view value, std::string_view arg_display) {
  Error e(ErrorKind::InvalidUtf8,
          "invalid UTF-8 was detected in '" + std::string(arg_display) + "'");
  e.with_context(ContextKind::InvalidArg, std::string(arg_display));
  e.with_context(ContextKind::InvalidValue, escaped(value));
  return e;
}

Error invalid_utf8_word(std::string_view word) {
  Error e(ErrorKind::InvalidUtf8, "invalid UTF-8 was detected in " + quoted(word));
  e.with_context(ContextKind::InvalidValue, escaped(word));
  return e;
}

Error display_help(std::string text) {
  return Error(ErrorKind::DisplayHelp, std::move(text));
}

Error display_version(std::string text) {
  return Error(ErrorKind::DisplayVersion, std::move(text));
}

Error help_on_empty(std::string text) {
  return Error(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, std::move(text));
}

Error definition_defect(std::string message, std::string_view id) {
  Error e(ErrorKind::DefinitionDefect, std::move(message));
  e.with_context(ContextKind::InvalidArg, escaped(id));
  return e;
}

}  // namespace vesk::cmdline::detail
