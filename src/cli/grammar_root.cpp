// File: cli/grammar_root.cpp
//
// The root command `vesk` and the top-level subcommand builder, which lays the 29
// entries out in the order of the Commands variants (also the order of help output).

#include <vesk/cli/grammar.h>
#include <vesk/version.h>

namespace cli {

using cmdline::Arena;
using cmdline::ArgGroup;
using cmdline::Command;

Command& add_top_level_subcommands(Command& root) {
  Arena& arena = root.arena();
  return root.subcommand(build_setup(arena))
      .subcommand(build_poll(arena))
      .subcommand(build_send(arena))
      .subcommand(build_ring(arena))
      .subcommand(build_list(arena))
      .subcommand(build_whoami(arena))
      .subcommand(build_stop(arena))
      .subcommand(build_cleanup_session(arena))
      .subcommand(build_gsd_setup(arena))
      .subcommand(build_reboot(arena))
      .subcommand(build_signoff(arena))
      .subcommand(build_stash(arena))
      .subcommand(build_reply(arena))
      .subcommand(build_session_resume(arena))
      .subcommand(build_plugin_session_start(arena))
      .subcommand(build_live(arena))
      .subcommand(build_new_alarm(arena))
      .subcommand(build_version_remind(arena))
      .subcommand(build_hook_subagent_start(arena))
      .subcommand(build_hook_subagent_stop(arena))
      .subcommand(build_list_working(arena))
      .subcommand(build_psyche_wrapper(arena))
      .subcommand(build_spine_wrapper(arena))
      .subcommand(build_touch_wrapper(arena))
      .subcommand(build_hook_check(arena))
      .subcommand(build_hook_idle(arena))
      .subcommand(build_hook_prompt(arena))
      .subcommand(build_doctor(arena))
      .subcommand(build_echo_commune(arena));
}

Command build_root_command(Arena& arena) {
  Command root(arena, "vesk");
  // The root defines no argument; its group is kept only so that it can be named.
  root.group(ArgGroup("Cli").multiple().required(false));
  add_top_level_subcommands(root);
  root.about("Carrier vesk messaging for Claude Code")
      .no_long_about()
      .version(vesk::version)
      .help_on_empty();
  return root;
}

}  // namespace cli
