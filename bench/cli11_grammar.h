// SPDX-License-Identifier: MIT
// File: bench/cli11_grammar.h
//
// The vesk grammar written a second time with CLI11, as the peer that parse_bench
// measures vesk::cli::Cli::parse_args against. Like parse_args, every call builds the
// whole tree afresh, parses one argument vector and converts the result into the
// same vesk::cli::Commands record, so the two do the same job end to end.
//
// Example:
//   const char* argv[] = {"vesk", "setup", "testid"};
//   auto r = bench::cli11_parse(argv);   // Setup { id: "testid", mode: "listen" }
#pragma once

#include <span>
#include <string>

#include <vesk/cli/commands.h>
#include <vesk/expected.h>

namespace bench {

// argv[0] is the program name. Errors come back as CLI11's message (for the root's
// help-on-empty, its help text); nothing is printed and no exception escapes.
vesk::expected<vesk::cli::Commands, std::string> cli11_parse(std::span<const char* const> argv);

}  // namespace bench
