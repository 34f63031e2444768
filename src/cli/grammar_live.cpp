// SPDX-License-Identifier: MIT
// File: cli/grammar_live.cpp
//
// The `live` entry and its 15 live agent subcommands.

#include <vesk/cli/grammar.h>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/value_traits.h>

namespace vesk::cli {

using cmdline::Arena;
using cmdline::Arg;
using cmdline::ArgAction;
using cmdline::ArgGroup;
using cmdline::Command;

// `id` has no long or short name, so it is filled by position, while the long name makes `period`
// an option: "live start a --period 30" and "live start --period 30 a" mean the same. No default
// is set for the period, so without the option the grammar supplies no number.
template <>
Command Description<live::Start>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("id").value_name("ID").required(),
      Arg("period").value_name("PERIOD").long_name("period").value_type<std::uint64_t>(),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::Start>()).args<kArgs>().about("Start a live agent");
  return cmd;
}

// Neither entry is marked required and no conflict is declared between them, so this list does not
// rule out a line with both an id and `--all`, or with neither. Telling those cases apart is left
// to the code that reads the record.
template <>
Command Description<live::Stop>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("id").value_name("ID"),
      flag("all", "ALL", "all"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::Stop>())
      .args<kArgs>()
      .about("Stop a live agent or all live agents");
  return cmd;
}

template <>
Command Description<live::List>::build(Arena& arena) {
  // conflicts_with refers to the first flag by the name "all", so the two have to be renamed
  // together. Once `--all` is typed, Walk::blocked also keeps `--offline` from being offered in
  // completion. `--here` declares no conflict and can be combined with either.
  static constexpr Arg kArgs[] = {
      flag("all", "ALL", "all").help("Include offline live agents alongside online ones"),
      flag("offline", "OFFLINE", "offline")
          .conflicts_with("all")
          .help("Show only offline live agents (mutually exclusive with --all)"),
      flag("here", "HERE", "here")
          .help("Filter live agents by current-cwd repo-name overlap (project_history)"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::List>())
      .args<kArgs>()
      .about(
          "List live agents. Default: shows only online agents. Use --all to include "
          "offline, --offline for offline-only, --here to filter by current repo");
  return cmd;
}

// The id may be left out. No argument carries the message, so a text typed after the id is a word
// too many, not a message body.
template <>
Command Description<live::Commune>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("self_id").value_name("SELF_ID"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::Commune>())
      .args<kArgs>()
      .about("Send a communal update (reads message body from stdin)");
  return cmd;
}

// The count is a required positional read as an unsigned 64-bit number: "30" gives 30, while a
// word such as "soon" is no value for it.
template <>
Command Description<live::PulseWait>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("seconds").value_name("SECONDS").required().value_type<std::uint64_t>(),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::PulseWait>()).args<kArgs>().about("Wait for a pulse");
  return cmd;
}

template <>
Command Description<live::ListPsyches>::build(Arena& arena) {
  Command cmd(arena, subcommand);
  cmd.about("List psyche processes");
  return cmd;
}

template <>
Command Description<live::ContextSave>::build(Arena& arena) {
  // `summary` has to stay last, because a trailing list takes the rest of the line from its first
  // word on. "a fixed --all tests" gives self_id "a" and the three summary words "fixed", "--all"
  // and "tests"; Append keeps them as separate values.
  static constexpr Arg kArgs[] = {
      Arg("self_id").value_name("SELF_ID").required(),
      Arg("summary").value_name("SUMMARY").action(ArgAction::Append).one_or_more().trailing(),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::ContextSave>())
      .args<kArgs>()
      .about("Save context for a live agent");
  return cmd;
}

template <>
Command Description<live::PsycheDownload>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("self_id").value_name("SELF_ID"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::PsycheDownload>())
      .args<kArgs>()
      .about("Download psyche state");
  return cmd;
}

template <>
Command Description<live::ClearPsyche>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("self_id").value_name("SELF_ID"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::ClearPsyche>()).args<kArgs>().about("Clear psyche state");
  return cmd;
}

// Accepts the same arguments as Start through a separate array, so an option added to one has to
// be added to the other if both are to take it.
template <>
Command Description<live::Revive>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("id").value_name("ID").required(),
      Arg("period").value_name("PERIOD").long_name("period").value_type<std::uint64_t>(),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::Revive>()).args<kArgs>().about("Revive a live agent");
  return cmd;
}

template <>
Command Description<live::BootSpine>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("id").value_name("ID").required(),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::BootSpine>())
      .args<kArgs>()
      .about("Start the Spine supervisor");
  return cmd;
}

template <>
Command Description<live::Signoff>::build(Arena& arena) {
  // The message is an option, so a third bare word is not taken for it. It can be typed as
  // "--message bye", "-m bye" or "-mbye"; in the last form the value is the rest of the same word.
  // `has_psyche` is a positional word despite its name, not a switch, and can only be given after
  // the id.
  static constexpr Arg kArgs[] = {
      Arg("id").value_name("ID").required(),
      Arg("has_psyche").value_name("HAS_PSYCHE"),
      Arg("message").value_name("MESSAGE").long_name("message").short_name('m').help(
          "Optional final commune message bundled with signoff"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::Signoff>())
      .args<kArgs>()
      .about("Graceful signoff with INIT_SIGNOFF");
  return cmd;
}

// Only `self_id` is marked required. The notes form a trailing list as in ContextSave, so no
// further positional can follow them.
template <>
Command Description<live::AmendSignoff>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("self_id").value_name("SELF_ID").required(),
      Arg("message").value_name("MESSAGE").action(ArgAction::Append).one_or_more().trailing(),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::AmendSignoff>())
      .args<kArgs>()
      .about("Amend Psyche context after signoff with additional notes");
  return cmd;
}

// Both ids are plain text, so the parse cannot notice when they are swapped: "a b" always forks
// from "a" to "b". The conditions named in the help strings are not attached to the arguments;
// they are for the code that runs the command to apply.
template <>
Command Description<live::Fork>::build(Arena& arena) {
  static constexpr Arg kArgs[] = {
      Arg("src").value_name("SRC").required().help(
          "Source agent ID — must have an existing context file in psyches/tracked/"),
      Arg("new_id").value_name("NEW_ID").required().help(
          "New agent ID — must not already have an veskery perch"),
      Arg("period").value_name("PERIOD").long_name("period").value_type<std::uint64_t>(),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::Fork>())
      .args<kArgs>()
      .about(
          "Fork an existing live agent's psyche state to a new ID and start it. Copies "
          "{src}.md and {src}-memformat.xml from psyche_dir, then runs `live start "
          "<new_id>`. Both ids are validated against id_validate regex");
  return cmd;
}

template <>
Command Description<live::PickSpec>::build(Arena& arena) {
  // With neither a default nor a required mark, the presence of the option is what tells the two
  // modes apart. Its value may follow as the next word or be joined to it, as in "--resolve=bob".
  static constexpr Arg kArgs[] = {
      Arg("resolve").value_name("RESOLVE").long_name("resolve").help(
          "Resolve a user-typed agent name against project + veskery state. When "
          "set, output kind is \"resolve\" instead of auto/pick/prompt-new"),
  };
  Command cmd(arena, subcommand);
  cmd.group(cmdline::record_group<live::PickSpec>())
      .args<kArgs>()
      .about(
          "Build an AskUserQuestion-ready JSON spec for /zib:live no-arg picker. Without "
          "--resolve, emits an `auto`/`pick`/`prompt-new` spec based on project-local repo "
          "history. With --resolve <name>, emits a `resolve` spec describing cross-repo "
          "collision state for that name");
  return cmd;
}

// Builds the second level of the tree. build_root_command reaches this entry through Commands, and
// the children come from LiveCommands, the same type convert_live_commands takes its record from,
// so grammar and conversion share one list. A new live subcommand needs its alternative in that
// variant and a `build` of its own.
template <>
Command Description<commands::Live>::build(Arena& arena) {
  Command cmd(arena, subcommand);
  // `live` takes no argument of its own; the group only names it.
  cmd.group(ArgGroup("Live").multiple().required(false));
  add_subcommands_of<LiveCommands>(cmd);
  // `live` means nothing without a child, so one is required, and help_on_empty lets the bare word
  // be answered with the help text.
  cmd.subcommand_required().help_on_empty().about("Live agent subcommands");
  return cmd;
}

}  // namespace vesk::cli
