// SPDX-License-Identifier: MIT
// File: cmdline/parse/match_nodes.h
//
// The arena-resident parse result behind a Matches handle: one entry per argument of
// the command, in definition order, and a link to the selected subcommand's result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <vesk/cmdline/detail/nodes.h>
#include <vesk/cmdline/matches.h>

namespace vesk::cmdline::detail {

struct ArgMatch {
  // Made in place in the arena and never copied: `values` may point at its own `first`.
  ArgMatch() = default;
  ArgMatch(const ArgMatch&) = delete;
  ArgMatch& operator=(const ArgMatch&) = delete;

  const Arg* def = nullptr;
  // The words of the values: `first`, arena storage that grows by doubling for lists, or
  // a trailing list's words where they are on the command line (they are contiguous
  // there, so they need no copy; such a list is never added to). A value is kept as its
  // word: a take makes it a T.
  const std::string_view* values = nullptr;
  std::size_t count = 0;
  std::size_t capacity = 0;
  std::string_view first;  // most arguments get one value: it needs no allocation
  // Where the values came from, once there are any: the line unless the end of the level
  // fills the entry from elsewhere, so that binding a typed word stores nothing more.
  ValueOrigin origin = ValueOrigin::CommandLine;
  bool taken = false;
};

struct MatchNode {
  const CommandNode* command = nullptr;
  ArgMatch* args = nullptr;  // command->arg_count entries
  std::size_t arg_count = 0;
  // Where the next take looks first: records take their fields in definition order.
  std::size_t next_take = 0;
  MatchNode* subcommand = nullptr;
  std::string_view subcommand_name;  // canonical, even when an alias was typed
};

}  // namespace vesk::cmdline::detail
