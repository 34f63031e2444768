// SPDX-License-Identifier: MIT
// File: cli/grammar_root.cpp
//
// The root command `vesk`, with its 29 entries in the order of the Commands variants
// (also the order of help output).

#include <vesk/cli/grammar.h>

namespace vesk::cli {

using cmdline::Arena;
using cmdline::ArgGroup;
using cmdline::Command;

Command build_root_command(Arena& arena) {
  Command root(arena, "vesk");
  // The root defines no argument; its group is kept only so that it can be named.
  root.group(ArgGroup("Cli").multiple().required(false));
  add_subcommands_of<Commands>(root);
  root.about("Carrier vesk messaging for Claude Code").version(grammar_version).help_on_empty();
  return root;
}

}  // namespace vesk::cli
