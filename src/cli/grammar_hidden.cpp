// SPDX-License-Identifier: MIT
// File: cli/grammar_hidden.cpp
//
// Internal entries, hidden from help but parsed like any other: the hook handlers
// (which read their input from stdin and take no arguments), the wrapper loops the tool
// spawns for itself, and the echo commune handler.

#include <vesk/cli/grammar.h>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/value_traits.h>

namespace vesk::cli {

using cmdline::Arena;
using cmdline::Arg;
using cmdline::Command;

// With no argument to define, neither a group nor an argument list is set; the entry gets just its
// name, its help line and the hidden mark. `hide()` also affects completion:
// Walk::offer_subcommands skips hidden children, so whoever calls this entry has to know its name.
template <>
Command Description<commands::HookSubagentStart>::build(Arena& arena) {
  Command cmd(arena, subcommand);
  cmd.about("Hidden: SubagentStart hook handler (reads stdin JSON)").hide();
  // `cmd` refers to a node carved out of `arena`, so the returned Command is usable only while the
  // caller's arena is in scope.
  return cmd;
}

template <>
Command Description<commands::HookSubagentStop>::build(Arena& arena) {
  Command cmd(arena, subcommand);
  cmd.about("Hidden: SubagentStop hook handler (reads stdin JSON)").hide();
  return cmd;
}

// The positionals are matched by their place in kArgs: "a 30 2 s" gives self_id "a", period 30,
// gen 2 and session_name "s". Swapping two entries changes the meaning of a command line that
// already exists.
template <>
Command Description<commands::PsycheWrapper>::build(Arena& arena) {
  // kArgs has to be static: `args<kArgs>()` takes it as a template argument, which an array in
  // automatic storage cannot be. The widths differ on purpose of type: 4294967296 fits the 64-bit
  // period but not the 32-bit gen.
  static constexpr Arg kArgs[] = {
      Arg("self_id").value_name("SELF_ID").required(),
      Arg("period").value_name("PERIOD").required().value_type<std::uint64_t>(),
      Arg("gen").value_name("GEN").required().value_type<std::uint32_t>(),
      Arg("session_name").value_name("SESSION_NAME").required(),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::PsycheWrapper>())
      .args<kArgs>()
      .about("Hidden: Psyche wrapper loop (spawned by live start)")
      .hide();
  return cmd;
}

template <>
Command Description<commands::SpineWrapper>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("spine_id").value_name("SPINE_ID").required(),
      Arg("touch_id").value_name("TOUCH_ID").required(),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::SpineWrapper>())
      .args<kArgs>()
      .about("Hidden: Spine wrapper loop (spawned by boot-spine)")
      .hide();
  return cmd;
}

// Takes the same two positionals in the same order as SpineWrapper, but from an array of its own,
// so a change to one does not reach the other.
template <>
Command Description<commands::TouchWrapper>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("spine_id").value_name("SPINE_ID").required(),
      Arg("touch_id").value_name("TOUCH_ID").required(),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::TouchWrapper>())
      .args<kArgs>()
      .about("Hidden: Touch health-check loop (spawned by Spine wrapper)")
      .hide();
  return cmd;
}

template <>
Command Description<commands::HookCheck>::build(Arena& arena) {
  Command cmd(arena, subcommand);
  cmd.about("Hidden: PreToolUse hook handler (reads stdin JSON)").hide();
  return cmd;
}

template <>
Command Description<commands::HookIdle>::build(Arena& arena) {
  Command cmd(arena, subcommand);
  cmd.about("Hidden: Notification|idle_prompt hook handler (reads stdin JSON)").hide();
  return cmd;
}

template <>
Command Description<commands::HookPrompt>::build(Arena& arena) {
  Command cmd(arena, subcommand);
  cmd.about("Hidden: UserPromptSubmit hook handler (reads stdin JSON)").hide();
  return cmd;
}

template <>
Command Description<commands::EchoCommune>::build(Arena& arena) {
  // The flags take no place among the positionals: "u --force s p" gives session_uuid "u", self_id
  // "s" and psyche_id "p", with force set. An absent flag counts as false, not as missing.
  static constexpr Arg kArgs[] = {
      flag("force", "FORCE", "force")
          .help("Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). "
                "PRESERVES the `VESK_ECHO_COMMUNE` recursion guard and the "
                "`--no-session-persistence` invariant unconditionally. Defaults to false so "
                "the existing Stop-hook and cadence callers stay backward compatible"),
      flag("forward_to_self", "FORWARD_TO_SELF", "forward-to-self")
          .help("Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT "
                "type=\"echo_commune\" ...>` envelope to Self's inbox in addition to the "
                "existing Psyche-bundle delivery. Defaults to false so cadence + Stop-hook "
                "fires stay Psyche-only"),
      Arg("session_uuid").value_name("SESSION_UUID").required(),
      Arg("self_id").value_name("SELF_ID").required(),
      Arg("psyche_id").value_name("PSYCHE_ID").required(),
  };
  Command cmd(arena, subcommand);
  // The flags come first in the definition; on the line they may stand anywhere.
  cmd.group(cmdline::record_group<commands::EchoCommune>())
      .args<kArgs>()
      .about(
          "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger "
          "paths)")
      .hide();
  return cmd;
}

}  // namespace vesk::cli
