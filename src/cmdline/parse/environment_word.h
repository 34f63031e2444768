// SPDX-License-Identifier: MIT
// File: cmdline/parse/environment_word.h
//
// What the word of an argument's environment variable (Arg::env) stands for. A flag's
// variable is set by hand and by scripts that write switches as 1/0, yes/no or on/off as
// often as true/false, so a flag reads all of these; the line keeps its own spelling.
#pragma once

#include <array>
#include <string_view>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/error.h>
#include <vesk/expected.h>

namespace vesk::cmdline::detail {

// The words a flag's variable takes, as its error lists them: those for on, then off.
inline constexpr std::array<std::string_view, 8> kFlagEnvironmentWords = {
    "1", "true", "yes", "on", "0", "false", "no", "off"};

// The value the variable's `word` gives `arg`, as the line would give it:
//   - a flag that is not counted (SetTrue, negatable or not): "true" for 1, true, yes,
//     on and "false" for 0, false, no, off, letters in any case ("TRUE", "Off"), as
//     static texts; any other word is an InvalidValue error, complete with its origin:
//     "invalid value 'maybe' for '--[no-]color': expected one of '1', 'true', 'yes',
//     'on', '0', 'false', 'no', 'off' (from the environment variable TODO_COLOR)", with
//     a tip when the word is close to one of them ("ture");
//   - any other argument, a counted flag among them: `word` itself, unchanged, for the
//     argument's own check.
// `word` is the variable's value as read (not empty: an empty variable counts as unset
// and is not asked about). OutOfMemory when the error cannot be made; nothing throws.
[[nodiscard]] vesk::expected<std::string_view, Error> environment_word(
    const Arg& arg, std::string_view word) noexcept;

}  // namespace vesk::cmdline::detail
