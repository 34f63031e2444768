// SPDX-License-Identifier: MIT
// Words a command-line parser might take for something other than a value: option
// names, separators, built-ins, subcommand names, shell syntax, control and invisible
// characters. Each is valid UTF-8 without a zero byte, so each can stand as a value on
// a real command line. Shared by the round-trip tests and the round-trip fuzzer.
#pragma once

#include <string_view>

namespace vesk_test {

inline constexpr std::string_view kHostileWords[] = {
    "-x",
    "--all",
    "--",
    "-",
    "",
    "a=b",
    "--from=x",
    "=",
    "-m",
    "--message=-",
    "--message-file",
    "--help",
    "-h",
    "--version",
    "-V",
    "help",
    "live",
    "ask",
    "-5",
    "two words",
    "line\nbreak\n",
    "tab\there",
    "ü€😀",
    "\u202e\u200b",
    "'q' \"dq\" $HOME $(id) `id` ;|&*",
    "\x7f\x1b[31m",
};

}  // namespace vesk_test
