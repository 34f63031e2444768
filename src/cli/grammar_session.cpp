// SPDX-License-Identifier: MIT
// File: cli/grammar_session.cpp
//
// Session, upkeep and deprecated entries: cleanup-session, gsd-setup, reboot, signoff,
// stash, reply, session-resume, plugin-session-start, new-alarm, version-remind,
// list-working, doctor. The deprecated ones keep parsing but are hidden from help.

#include <vesk/cli/grammar.h>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/value_traits.h>

namespace vesk::cli {

using cmdline::Arena;
using cmdline::Arg;
using cmdline::ArgAction;
using cmdline::Command;

// The id is optional, so a bare "cleanup-session" parses, and the code that runs it has to handle
// an absent id.
template <>
Command Description<commands::CleanupSession>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("session_id").value_name("SESSION_ID"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::CleanupSession>())
      .args<kArgs>()
      .about("Clean up a session");
  return cmd;
}

template <>
Command Description<commands::GsdSetup>::build(Arena& arena) {
  Command cmd(arena, subcommand);
  cmd.about("Set up GSD workflow");
  return cmd;
}

// As in CleanupSession, the id is not marked required, so "reboot" alone passes the grammar.
template <>
Command Description<commands::Reboot>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("id").value_name("ID"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::Reboot>()).args<kArgs>().about("Reboot an agent");
  return cmd;
}

// Keeps older command lines parsing while help and completion leave the entry out. It takes the
// two positionals of `live signoff` but has no `--message` option, so a final message can be given
// only in the newer form.
template <>
Command Description<commands::Signoff>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("id").value_name("ID").required(),
      Arg("has_psyche").value_name("HAS_PSYCHE"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::Signoff>())
      .args<kArgs>()
      .about("Deprecated: use `live signoff` instead")
      .hide();
  return cmd;
}

// Accepts the same positionals as the deprecated Signoff, in the same order: "stash a x" gives id
// "a" and has_psyche "x".
template <>
Command Description<commands::Stash>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("id").value_name("ID").required(),
      Arg("has_psyche").value_name("HAS_PSYCHE"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::Stash>())
      .args<kArgs>()
      .about("Deprecated: use signoff instead")
      .hide();
  return cmd;
}

// The sender comes first and is required; the caller's own id is optional and comes second, so it
// cannot be given alone: "reply bob" always fills `sender`.
template <>
Command Description<commands::Reply>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("sender").value_name("SENDER").required(),
      Arg("my_id").value_name("MY_ID"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::Reply>())
      .args<kArgs>()
      .about("Deprecated: use `send --reply-to` instead")
      .hide();
  return cmd;
}

template <>
Command Description<commands::SessionResume>::build(Arena& arena) {
  Command cmd(arena, subcommand);
  cmd.about("Resume a session");
  return cmd;
}

// Unlike the hook handlers in grammar_hidden.cpp, this one is not marked hidden, so it appears
// among the subcommands that completion offers.
template <>
Command Description<commands::PluginSessionStart>::build(Arena& arena) {
  Command cmd(arena, subcommand);
  cmd.about("Plugin SessionStart hook handler (env var injection + session-resume)");
  return cmd;
}

template <>
Command Description<commands::NewAlarm>::build(Arena& arena) {
  // The option sits between positionals in the array without taking a place among them: after
  // `time_spec` the next bare word goes to `message`. "new-alarm a t --message-file f wake up"
  // gives self_id "a", time_spec "t", message_file "f" and the message words "wake" and "up".
  // `message` is not marked required, which leaves room for a body from the file or from stdin,
  // and as a trailing list it has to remain the last entry.
  static constexpr Arg kArgs[] = {
      Arg("self_id").value_name("SELF_ID").required(),
      Arg("time_spec").value_name("TIME_SPEC").required(),
      Arg("message_file")
          .value_name("MESSAGE_FILE")
          .long_name("message-file")
          .value_type<std::filesystem::path>()
          .help("Optional path to a file whose contents are used as the alarm body. Takes "
                "precedence over stdin when set. Positional message args still win over "
                "both (MSYS-safe transports, D-14)"),
      // Once the first message word is taken, the rest of the line is the message, so a
      // word such as "--message-file" after it is text, not an option.
      Arg("message").value_name("MESSAGE").action(ArgAction::Append).one_or_more().trailing(),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::NewAlarm>())
      .args<kArgs>()
      .about(
          "Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse "
          "subcommand; relocated under $VESK because the Self listener owns firing. See "
          "Phase 18.7)");
  return cmd;
}

template <>
Command Description<commands::VersionRemind>::build(Arena& arena) {
  // The version is taken as plain text; no value type or word list is set, so the grammar does not
  // check that it has the form of a version.
  static constexpr Arg kArgs[] = {
      Arg("old").value_name("OLD").required().help(
          "The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST "
          "match the `old` value from the <zib-version-changelog> block Claude "
          "received — the subcommand has no way to infer it otherwise"),
  };
  // Hiding the entry only removes it from help and completion. It still has to be built here for
  // invocations from older blocks to parse.
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::VersionRemind>())
      .args<kArgs>()
      .about(
          "DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in v1.10.12 "
          "due to infinite-loop risk (sentinel rollback → next Stop fires immediately "
          "→ loop). Subcommand retained for any in-flight invocations from older block "
          "payloads; do NOT advertise. Future cleanup: full removal in a later milestone")
      .hide();
  return cmd;
}

// The optional id is the only argument; without it the grammar supplies no default, so an absent
// id reaches the code that runs the command as absent.
template <>
Command Description<commands::ListWorking>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("self_id").value_name("SELF_ID"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::ListWorking>())
      .args<kArgs>()
      .about("List active working perches");
  return cmd;
}

template <>
Command Description<commands::Doctor>::build(Arena& arena) {
  // An absent flag reads as false, so a plain "doctor" never asks for repairs; they have to be
  // requested with `--fix`.
  static constexpr Arg kArgs[] = {
      flag("fix", "FIX", "fix").help("Auto-fix issues (clean stale perches, registry entries)"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<commands::Doctor>())
      .args<kArgs>()
      .about("Run diagnostic checks on vesk/zib health");
  return cmd;
}

}  // namespace vesk::cli
