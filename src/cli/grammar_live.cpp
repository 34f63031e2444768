// File: cli/grammar_live.cpp
//
// The `live` entry and the live group builder, which lays out the 15 live agent
// subcommands in the order of the LiveCommands variants.

#include <vesk/cli/grammar.h>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/value_type.h>

namespace cli {

using cmdline::Arena;
using cmdline::Arg;
using cmdline::ArgAction;
using cmdline::ArgGroup;
using cmdline::Command;
using cmdline::ValueType;

namespace {

Command build_live_start(Arena& arena) {
  Command cmd(arena, "start");
  cmd.group(group_of<live::Start>())
      .arg(Arg("id").value_name("ID").required())
      .arg(Arg("period").value_name("PERIOD").long_name("period").value_type(ValueType::U64))
      .about("Start a live agent")
      .no_long_about();
  return cmd;
}

Command build_live_stop(Arena& arena) {
  Command cmd(arena, "stop");
  cmd.group(group_of<live::Stop>())
      .arg(Arg("id").value_name("ID"))
      .arg(Arg("all")
               .value_name("ALL")
               .long_name("all")
               .action(ArgAction::SetTrue)
               .value_type(ValueType::Bool))
      .about("Stop a live agent or all live agents")
      .no_long_about();
  return cmd;
}

Command build_live_list(Arena& arena) {
  Command cmd(arena, "list");
  cmd.group(group_of<live::List>())
      .arg(Arg("all")
               .value_name("ALL")
               .long_name("all")
               .action(ArgAction::SetTrue)
               .value_type(ValueType::Bool)
               .help("Include offline live agents alongside online ones"))
      .arg(Arg("offline")
               .value_name("OFFLINE")
               .long_name("offline")
               .action(ArgAction::SetTrue)
               .value_type(ValueType::Bool)
               .conflicts_with("all")
               .help("Show only offline live agents (mutually exclusive with --all)"))
      .arg(Arg("here")
               .value_name("HERE")
               .long_name("here")
               .action(ArgAction::SetTrue)
               .value_type(ValueType::Bool)
               .help("Filter live agents by current-cwd repo-name overlap (project_history)"))
      .about(
          "List live agents. Default: shows only online agents. Use --all to include "
          "offline, --offline for offline-only, --here to filter by current repo")
      .no_long_about();
  return cmd;
}

Command build_live_commune(Arena& arena) {
  Command cmd(arena, "commune");
  cmd.group(group_of<live::Commune>())
      .arg(Arg("self_id").value_name("SELF_ID"))
      .about("Send a communal update (reads message body from stdin)")
      .no_long_about();
  return cmd;
}

Command build_live_pulse_wait(Arena& arena) {
  Command cmd(arena, "pulse-wait");
  cmd.group(group_of<live::PulseWait>())
      .arg(Arg("seconds").value_name("SECONDS").required().value_type(ValueType::U64))
      .about("Wait for a pulse")
      .no_long_about();
  return cmd;
}

Command build_live_list_psyches(Arena& arena) {
  Command cmd(arena, "list-psyches");
  cmd.about("List psyche processes").no_long_about();
  return cmd;
}

Command build_live_context_save(Arena& arena) {
  Command cmd(arena, "context-save");
  cmd.group(group_of<live::ContextSave>())
      .arg(Arg("self_id").value_name("SELF_ID").required())
      .arg(Arg("summary").value_name("SUMMARY").action(ArgAction::Append).one_or_more().trailing())
      .about("Save context for a live agent")
      .no_long_about();
  return cmd;
}

Command build_live_psyche_download(Arena& arena) {
  Command cmd(arena, "psyche-download");
  cmd.group(group_of<live::PsycheDownload>())
      .arg(Arg("self_id").value_name("SELF_ID"))
      .about("Download psyche state")
      .no_long_about();
  return cmd;
}

Command build_live_clear_psyche(Arena& arena) {
  Command cmd(arena, "clear-psyche");
  cmd.group(group_of<live::ClearPsyche>())
      .arg(Arg("self_id").value_name("SELF_ID"))
      .about("Clear psyche state")
      .no_long_about();
  return cmd;
}

Command build_live_revive(Arena& arena) {
  Command cmd(arena, "revive");
  cmd.group(group_of<live::Revive>())
      .arg(Arg("id").value_name("ID").required())
      .arg(Arg("period").value_name("PERIOD").long_name("period").value_type(ValueType::U64))
      .about("Revive a live agent")
      .no_long_about();
  return cmd;
}

Command build_live_boot_spine(Arena& arena) {
  Command cmd(arena, "boot-spine");
  cmd.group(group_of<live::BootSpine>())
      .arg(Arg("id").value_name("ID").required())
      .about("Start the Spine supervisor")
      .no_long_about();
  return cmd;
}

Command build_live_signoff(Arena& arena) {
  Command cmd(arena, "signoff");
  cmd.group(group_of<live::Signoff>())
      .arg(Arg("id").value_name("ID").required())
      .arg(Arg("has_psyche").value_name("HAS_PSYCHE"))
      .arg(Arg("message").value_name("MESSAGE").long_name("message").short_name('m').help(
          "Optional final commune message bundled with signoff"))
      .about("Graceful signoff with INIT_SIGNOFF")
      .no_long_about();
  return cmd;
}

Command build_live_amend_signoff(Arena& arena) {
  Command cmd(arena, "amend-signoff");
  cmd.group(group_of<live::AmendSignoff>())
      .arg(Arg("self_id").value_name("SELF_ID").required())
      .arg(Arg("message").value_name("MESSAGE").action(ArgAction::Append).one_or_more().trailing())
      .about("Amend Psyche context after signoff with additional notes")
      .no_long_about();
  return cmd;
}

Command build_live_fork(Arena& arena) {
  Command cmd(arena, "fork");
  cmd.group(group_of<live::Fork>())
      .arg(Arg("src").value_name("SRC").required().help(
          "Source agent ID — must have an existing context file in psyches/tracked/"))
      .arg(Arg("new_id").value_name("NEW_ID").required().help(
          "New agent ID — must not already have an veskery perch"))
      .arg(Arg("period").value_name("PERIOD").long_name("period").value_type(ValueType::U64))
      .about(
          "Fork an existing live agent's psyche state to a new ID and start it. Copies "
          "{src}.md and {src}-memformat.xml from psyche_dir, then runs `live start "
          "<new_id>`. Both ids are validated against id_validate regex")
      .no_long_about();
  return cmd;
}

Command build_live_pick_spec(Arena& arena) {
  Command cmd(arena, "pick-spec");
  cmd.group(group_of<live::PickSpec>())
      .arg(Arg("resolve").value_name("RESOLVE").long_name("resolve").help(
          "Resolve a user-typed agent name against project + veskery state. When "
          "set, output kind is \"resolve\" instead of auto/pick/prompt-new"))
      .about(
          "Build an AskUserQuestion-ready JSON spec for /zib:live no-arg picker. Without "
          "--resolve, emits an `auto`/`pick`/`prompt-new` spec based on project-local repo "
          "history. With --resolve <name>, emits a `resolve` spec describing cross-repo "
          "collision state for that name")
      .no_long_about();
  return cmd;
}

}  // namespace

Command& add_live_subcommands(Command& live) {
  Arena& arena = live.arena();
  return live.subcommand(build_live_start(arena))
      .subcommand(build_live_stop(arena))
      .subcommand(build_live_list(arena))
      .subcommand(build_live_commune(arena))
      .subcommand(build_live_pulse_wait(arena))
      .subcommand(build_live_list_psyches(arena))
      .subcommand(build_live_context_save(arena))
      .subcommand(build_live_psyche_download(arena))
      .subcommand(build_live_clear_psyche(arena))
      .subcommand(build_live_revive(arena))
      .subcommand(build_live_boot_spine(arena))
      .subcommand(build_live_signoff(arena))
      .subcommand(build_live_amend_signoff(arena))
      .subcommand(build_live_fork(arena))
      .subcommand(build_live_pick_spec(arena));
}

Command build_live(Arena& arena) {
  Command cmd(arena, "live");
  // `live` takes no argument of its own; the group only names it.
  cmd.group(ArgGroup("Live").multiple().required(false));
  add_live_subcommands(cmd);
  cmd.subcommand_required().help_on_empty().about("Live agent subcommands").no_long_about();
  return cmd;
}

}  // namespace cli
