// SPDX-License-Identifier: MIT
// File: vesk/cmdline/check.h
//
// Static checks of a command tree, for tests: a definition mistake should fail a test,
// not surprise a user. Reports every defect found, each an Error (error.h) of kind
// DefinitionDefect whose subject is the path of the command ("vesk live start") and
// whose message says what is wrong ("duplicate argument id 'id'").
#pragma once

#include <vector>

#include <vesk/cmdline/command.h>
#include <vesk/cmdline/error.h>

namespace vesk::cmdline {

// Checks `root` and every command below it for: duplicate subcommand names or aliases
// (also against each other), duplicate argument ids, long names or short names (also
// against the built-in -h/--help and -V/--version), a required positional after an
// optional one, a trailing, one-or-more or appending positional that is not the last
// positional, a trailing mark on an option or on a positional that does not append, a
// flag with a value type other than Bool (or Bool on a non-flag), a default on a
// required argument, a default that its value type rejects, a conflict or group member
// naming an unknown id. Never throws. A check that runs out of memory reports one
// OutOfMemory error instead (without memory even for that, the process ends).
[[nodiscard]] std::vector<Error> check_definitions(const Command& root) noexcept;

}  // namespace vesk::cmdline
