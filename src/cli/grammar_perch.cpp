// SPDX-License-Identifier: MIT
// File: cli/grammar_perch.cpp
//
// The perch messaging entries: setup, poll, send, ring, list, whoami, stop.

#include <vesk/cli/grammar.h>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/value_traits.h>

namespace vesk::cli {

using cmdline::Arena;
using cmdline::Arg;
using cmdline::Command;

// Only the id has to be typed: "setup bob" gives mode "listen", and "setup bob x" gives mode "x".
// An argument with a default is not counted as missing.
template <>
Command Description<commands::Setup>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("id").value_name("ID").required(),
      Arg("mode").value_name("MODE").default_value("listen"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::Setup>())
      .args<kArgs>()
      .about("Register a perch (listener inbox)");
  return cmd;
}

template <>
Command Description<commands::Poll>::build(Arena& arena) {
  // Only `id` and `mode` are positional; the rest are options, which can stand before or after
  // them. "poll bob --timeout 900" gives id "bob", mode "listen" from its default and timeout 900.
  // The timeout's default is written as text although its type is a number, so it has to stay a
  // valid number, and the help string repeats it and has to change with it. `pulse_interval` has
  // no default, so leaving it out is different from giving 0.
  static constexpr Arg kArgs[] = {
      Arg("id").value_name("ID").required(),
      Arg("mode").value_name("MODE").default_value("listen"),
      flag("setup", "SETUP", "setup"),
      flag("live", "LIVE", "live"),
      flag("psyche", "PSYCHE", "psyche"),
      Arg("timeout")
          .value_name("TIMEOUT")
          .long_name("timeout")
          .value_type<std::uint64_t>()
          .default_value("500")
          .help("TCP accept timeout in milliseconds (default: 500)"),
      Arg("session_id")
          .value_name("SESSION_ID")
          .long_name("session-id")
          .help("Use this session ID instead of generating one (accepts Claude Code UUID)"),
      Arg("pulse_interval")
          .value_name("PULSE_INTERVAL")
          .long_name("pulse-interval")
          .value_type<std::uint64_t>()
          .help("Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many "
                "seconds with no message"),
      flag("once", "ONCE", "once")
          .help("Exit after delivering one event (legacy one-shot mode for Bash fallback "
                "callers). Default behavior is stream mode (long-running, one <EVENT> line "
                "per delivery)"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::Poll>())
      .args<kArgs>()
      .about("Poll for incoming messages");
  return cmd;
}

template <>
Command Description<commands::Send>::build(Arena& arena) {
  // `target` stays required even when `--reply-to` is given. "send bob alice" gives target "bob"
  // and from "alice", and without the second word the grammar supplies no sender.
  static constexpr Arg kArgs[] = {
      Arg("target").value_name("TARGET").required(),
      Arg("from").value_name("FROM"),
      Arg("reply_to")
          .value_name("REPLY_TO")
          .long_name("reply-to")
          .help("Reply to a sender (formerly standalone reply command)"),
      flag("deferred", "DEFERRED", "deferred")
          .help("Deferred delivery: spool only, no TCP wake. Hooks deliver on natural "
                "cadence"),
  };
  Command cmd(arena, subcommand);
  // The alias is a second name for the same entry. Completion offers only `send`, since
  // Walk::offer_subcommands reads the command's name and not its aliases.
  cmd.group(cmdline::record_group<commands::Send>())
      .args<kArgs>()
      .about("Send a message to a target perch (fire-and-forget)")
      .alias("deliver");
  return cmd;
}

// Takes the same two positionals as Send but neither `--reply-to` nor `--deferred`.
template <>
Command Description<commands::Ring>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("target").value_name("TARGET").required(),
      Arg("from").value_name("FROM"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::Ring>())
      .args<kArgs>()
      .about("Send a message and wait for reply (alias: ask)")
      .alias("ask");
  return cmd;
}

// Has the same three flags as the list under `live`, defined separately for its own record.
// `--offline` is refused next to `--all`, while `--here` can narrow either one.
template <>
Command Description<commands::List>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      flag("all", "ALL", "all").help("Include offline perches alongside online ones"),
      flag("offline", "OFFLINE", "offline")
          .conflicts_with("all")
          .help("Show only offline perches (mutually exclusive with --all)"),
      flag("here", "HERE", "here")
          .help("Filter perches by current-cwd repo-name overlap (project_history)"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::List>())
      .args<kArgs>()
      .about(
          "List active perches. Default: shows only online perches. Use --all to include "
          "offline, --offline for offline-only, --here to filter by current repo (matched "
          "via info.json.project_history overlap)");
  return cmd;
}

template <>
Command Description<commands::Whoami>::build(Arena& arena) {
  Command cmd(arena, subcommand);
  cmd.about("Identify which active perch belongs to this session");
  return cmd;
}

// As with the stop under `live`, the id and `--all` are both optional and not declared exclusive,
// so the code that reads the record has to decide what neither or both mean.
template <>
Command Description<commands::Stop>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("id").value_name("ID"),
      flag("all", "ALL", "all"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::Stop>())
      .args<kArgs>()
      .about("Stop a perch or all perches");
  return cmd;
}

}  // namespace vesk::cli
