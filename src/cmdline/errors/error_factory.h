// File: cmdline/errors/error_factory.h
//
// One named factory per failure, so that every message of a kind has one wording and
// the offending word is always escaped the same way. The parser adds the usage.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <vesk/cmdline/error.h>

namespace vesk::cmdline::detail {

// A word as messages show it: in single quotes, escaped for a terminal.
std::string quoted(std::string_view word);

Error invalid_subcommand(std::string_view word, std::string_view suggestion);
Error unknown_argument(std::string_view word, std::string_view suggestion);
Error unexpected_positional(std::string_view word);
Error missing_required(std::string_view arg_display);
Error missing_subcommand(std::string_view command_path, std::span<const std::string_view> valid);
Error conflict(std::string_view arg_display, std::string_view prior_display);
Error no_value(std::string_view arg_display);
Error unexpected_value(std::string_view value, std::string_view arg_display);
Error used_twice(std::string_view arg_display);
Error invalid_value(std::string_view value, std::string_view arg_display, std::string_view reason);
// A word an argument with possible values does not accept: lists `possible`, and suggests the close
// one if `suggestion` is not empty.
Error invalid_choice(std::string_view value, std::string_view arg_display,
                     std::span<const std::string_view> possible, std::string_view suggestion);
// A text value of `arg_display` that is not UTF-8; the value goes to the context only.
Error invalid_utf8_value(std::string_view value, std::string_view arg_display);
// A word in the place of a subcommand or an argument name that is not UTF-8.
Error invalid_utf8_word(std::string_view word);
Error display_help(std::string text);
Error display_version(std::string text);
Error help_on_empty(std::string text);
Error definition_defect(std::string message, std::string_view id);

}  // namespace vesk::cmdline::detail
