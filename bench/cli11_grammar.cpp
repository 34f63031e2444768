// SPDX-License-Identifier: MIT
// File: bench/cli11_grammar.cpp
//
// The vesk grammar in CLI11's idiom: options bound to the fields of one record slot
// per subcommand, then the slot of the subcommand that was parsed moved into the
// variant. Names, value names, defaults, help texts, hidden entries, aliases and the
// --all/--offline conflict match ours. Where CLI11 has no equivalent the peer does
// without, which only makes it cheaper, never dearer:
//   - no constraint-free argument groups (CLI11's option groups are whole Apps);
//   - no `help` subcommand, and help-on-empty only at the root (`live` alone is a
//     missing-subcommand error);
//   - a positional list does not swallow later words that begin with '-'.
#include "cli11_grammar.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include <vesk/cli/grammar.h>

namespace bench {
namespace {

namespace cmd = vesk::cli::commands;
namespace live = vesk::cli::live;

// Finds the position of T in the variant's alternatives at compile time. The pointer argument
// exists only so that Ts can be deduced; callers pass a null one and it is never dereferenced.
template <class T, class... Ts>
constexpr std::size_t index_of(std::variant<Ts...>*) {
  // The && fold stops at the first match, because that term yields false, while each mismatch adds
  // one to i. For variant<A, B, C> and T = B, A raises i to 1 and B stops the fold, giving 1. A
  // type that is not in the list gives sizeof...(Ts), one past the last valid index.
  std::size_t i = 0;
  (void)((std::is_same_v<T, Ts> ? false : (++i, true)) && ...);
  return i;
}

// Storage for one subcommand set: CLI11 writes values straight into bound variables,
// so every record the line may select needs a slot before parsing starts.
template <class Variant>
struct Slots;

// Ties each alternative of the variant to a record and to the CLI11 subcommand that fills it, both
// under the same index. The options hold references into records, so an object must stay where it
// is from the first add() until parsing is over. Each alternative must be registered with add()
// before take() is called.
template <class... Ts>
struct Slots<std::variant<Ts...>> {
  using Variant = std::variant<Ts...>;
  // Default-constructed, so a field whose option is absent and has no default_val keeps the
  // record's own initial value. Lookup is by type, so the variant may not list the same type
  // twice: std::get<T> would not compile.
  std::tuple<Ts...> records;
  // Entries start as null and are filled by add(). The Apps belong to their parent App, so these
  // pointers are usable only while the root App is alive.
  std::array<CLI::App*, sizeof...(Ts)> apps{};

  template <class T>
  T& slot() {
    return std::get<T>(records);
  }

  // Adds the subcommand that fills the record T.
  template <class T>
  CLI::App* add(CLI::App& parent, std::string name, std::string about) {
    CLI::App* app = parent.add_subcommand(std::move(name), std::move(about));
    // The index comes from the record type and not from the order of the calls, so moving an add()
    // call changes the help listing but never which record is taken.
    apps[index_of<T>(static_cast<Variant*>(nullptr))] = app;
    return app;
  }

  // The record of the subcommand that was parsed, if any.
  std::optional<Variant> take() { return take(std::index_sequence_for<Ts...>{}); }

 private:
  // Walks the apps in variant order and moves out the record of the first one that was parsed; the
  // || fold then skips the rest. If several were parsed, the lowest index wins. The apps entries
  // are dereferenced without a null test, which is why a subcommand without fields has to be
  // registered too. The chosen record is left moved-from, so call this once per parse.
  template <std::size_t... I>
  std::optional<Variant> take(std::index_sequence<I...>) {
    std::optional<Variant> out;
    (void)((apps[I]->parsed()
                ? (out.emplace(std::in_place_index<I>, std::move(std::get<I>(records))), true)
                : false) ||
           ...);
    return out;
  }
};

using TopSlots = Slots<vesk::cli::Commands>;
using LiveSlots = Slots<vesk::cli::LiveCommands>;

// An empty word is no path.
std::string non_empty_path(const std::string& word) {
  // CLI11 reads a check's returned string as the error message, and an empty string as acceptance.
  // So the empty result here means the word passed.
  return word.empty() ? std::string("a path must not be empty") : std::string();
}

// Registers the first part of the root's subcommands. Each block binds options straight to the
// fields of a record inside s, which is why s comes by reference and must outlive the App. Names
// without dashes are positionals, and CLI11 fills those in the order they are added.
void add_messaging(CLI::App& root, TopSlots& s) {
  {
    auto& r = s.slot<cmd::Setup>();
    CLI::App* c = s.add<cmd::Setup>(root, "setup", "Register a perch (listener inbox)");
    c->add_option("id", r.id)->type_name("ID")->required();
    // default_val converts the text and stores it in the bound field while the tree is being
    // built. `vesk setup testid` therefore yields mode "listen" although the line never names a
    // mode.
    c->add_option("mode", r.mode)->type_name("MODE")->default_val("listen");
  }
  {
    auto& r = s.slot<cmd::Poll>();
    CLI::App* c = s.add<cmd::Poll>(root, "poll", "Poll for incoming messages");
    c->add_option("id", r.id)->type_name("ID")->required();
    c->add_option("mode", r.mode)->type_name("MODE")->default_val("listen");
    c->add_flag("--setup", r.setup);
    c->add_flag("--live", r.live);
    c->add_flag("--psyche", r.psyche);
    // No range or format check is attached, so a bad word is refused only by the conversion to the
    // field's type. That is how `--timeout abc` from the error vectors fails. The default "500"
    // goes through the same conversion.
    c->add_option("--timeout", r.timeout, "TCP accept timeout in milliseconds (default: 500)")
        ->type_name("TIMEOUT")
        ->default_val("500");
    c->add_option("--session-id", r.session_id,
                  "Use this session ID instead of generating one (accepts Claude Code UUID)")
        ->type_name("SESSION_ID");
    c->add_option("--pulse-interval", r.pulse_interval,
                  "Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds "
                  "with no message")
        ->type_name("PULSE_INTERVAL");
    c->add_flag("--once", r.once,
                "Exit after delivering one event (legacy one-shot mode for Bash fallback callers). "
                "Default behavior is stream mode (long-running, one <EVENT> line per delivery)");
  }
  {
    auto& r = s.slot<cmd::Send>();
    CLI::App* c =
        s.add<cmd::Send>(root, "send", "Send a message to a target perch (fire-and-forget)");
    c->add_option("target", r.target)->type_name("TARGET")->required();
    c->add_option("from", r.from)->type_name("FROM");
    // A named option, so it can stand in for the second positional: `send target --reply-to myid`
    // fills target and reply_to and leaves from untouched.
    c->add_option("--reply-to", r.reply_to, "Reply to a sender (formerly standalone reply command)")
        ->type_name("REPLY_TO");
    c->add_flag("--deferred", r.deferred,
                "Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence");
    // The alias leads to the same App, so `deliver target from` produces a Send record and nothing
    // in the result tells which name was typed.
    c->alias("deliver");
  }
  {
    auto& r = s.slot<cmd::Ring>();
    CLI::App* c = s.add<cmd::Ring>(root, "ring", "Send a message and wait for reply (alias: ask)");
    c->add_option("target", r.target)->type_name("TARGET")->required();
    c->add_option("from", r.from)->type_name("FROM");
    c->alias("ask");
  }
  {
    auto& r = s.slot<cmd::List>();
    CLI::App* c = s.add<cmd::List>(
        root, "list",
        "List active perches. Default: shows only online perches. Use --all to include offline, "
        "--offline for offline-only, --here to filter by current repo (matched via "
        "info.json.project_history overlap)");
    // The pointer is kept because the conflict below needs the Option itself. CLI11 records an
    // exclusion on both options, so declaring it once rejects the pair in either order.
    CLI::Option* all = c->add_flag("--all", r.all, "Include offline perches alongside online ones");
    c->add_flag("--offline", r.offline, "Show only offline perches (mutually exclusive with --all)")
        ->excludes(all);
    c->add_flag("--here", r.here,
                "Filter perches by current-cwd repo-name overlap (project_history)");
  }
  // There are no fields to bind, but the call is still needed: it fills the apps entry that take()
  // dereferences, and the record type alone identifies the command.
  s.add<cmd::Whoami>(root, "whoami", "Identify which active perch belongs to this session");
  {
    auto& r = s.slot<cmd::Stop>();
    CLI::App* c = s.add<cmd::Stop>(root, "stop", "Stop a perch or all perches");
    // Neither the id nor --all is required or excluded by the other here. A bare `stop`, or one
    // with both, parses, and whoever receives the record has to decide what it means.
    c->add_option("id", r.id)->type_name("ID");
    c->add_flag("--all", r.all);
  }
}

// Registers the second part of the root's subcommands, with the same binding to s as
// add_messaging.
void add_upkeep(CLI::App& root, TopSlots& s) {
  {
    auto& r = s.slot<cmd::CleanupSession>();
    CLI::App* c = s.add<cmd::CleanupSession>(root, "cleanup-session", "Clean up a session");
    c->add_option("session_id", r.session_id)->type_name("SESSION_ID");
  }
  s.add<cmd::GsdSetup>(root, "gsd-setup", "Set up GSD workflow");
  {
    auto& r = s.slot<cmd::Reboot>();
    CLI::App* c = s.add<cmd::Reboot>(root, "reboot", "Reboot an agent");
    c->add_option("id", r.id)->type_name("ID");
  }
  {
    auto& r = s.slot<cmd::Signoff>();
    CLI::App* c = s.add<cmd::Signoff>(root, "signoff", "Deprecated: use `live signoff` instead");
    c->add_option("id", r.id)->type_name("ID")->required();
    c->add_option("has_psyche", r.has_psyche)->type_name("HAS_PSYCHE");
    // An empty group name keeps the subcommand out of CLI11's help listing, yet it still parses.
    // The deprecated commands below depend on this: the parsing vectors include `stash` and
    // `reply`.
    c->group("");
  }
  {
    auto& r = s.slot<cmd::Stash>();
    CLI::App* c = s.add<cmd::Stash>(root, "stash", "Deprecated: use signoff instead");
    c->add_option("id", r.id)->type_name("ID")->required();
    c->add_option("has_psyche", r.has_psyche)->type_name("HAS_PSYCHE");
    c->group("");
  }
  {
    auto& r = s.slot<cmd::Reply>();
    CLI::App* c = s.add<cmd::Reply>(root, "reply", "Deprecated: use `send --reply-to` instead");
    c->add_option("sender", r.sender)->type_name("SENDER")->required();
    c->add_option("my_id", r.my_id)->type_name("MY_ID");
    c->group("");
  }
  s.add<cmd::SessionResume>(root, "session-resume", "Resume a session");
  s.add<cmd::PluginSessionStart>(
      root, "plugin-session-start",
      "Plugin SessionStart hook handler (env var injection + session-resume)");
}

// Builds the nested level. The `live` App is registered in top, while its children hang from that
// App and are registered in s. Names such as stop, list and signoff can appear at both levels
// because they have different parents and distinct record types. No option is bound to the Live
// record here; cli11_parse fills its command field after parsing.
void add_live_group(CLI::App& root, TopSlots& top, LiveSlots& s) {
  CLI::App* group = top.add<cmd::Live>(root, "live", "Live agent subcommands");
  {
    auto& r = s.slot<live::Start>();
    CLI::App* c = s.add<live::Start>(*group, "start", "Start a live agent");
    c->add_option("id", r.id)->type_name("ID")->required();
    c->add_option("--period", r.period)->type_name("PERIOD");
  }
  {
    auto& r = s.slot<live::Stop>();
    CLI::App* c = s.add<live::Stop>(*group, "stop", "Stop a live agent or all live agents");
    c->add_option("id", r.id)->type_name("ID");
    c->add_flag("--all", r.all);
  }
  {
    auto& r = s.slot<live::List>();
    CLI::App* c = s.add<live::List>(
        *group, "list",
        "List live agents. Default: shows only online agents. Use --all to include offline, "
        "--offline for offline-only, --here to filter by current repo");
    CLI::Option* all =
        c->add_flag("--all", r.all, "Include offline live agents alongside online ones");
    c->add_flag("--offline", r.offline,
                "Show only offline live agents (mutually exclusive with --all)")
        ->excludes(all);
    c->add_flag("--here", r.here,
                "Filter live agents by current-cwd repo-name overlap (project_history)");
  }
  {
    auto& r = s.slot<live::Commune>();
    CLI::App* c = s.add<live::Commune>(*group, "commune",
                                       "Send a communal update (reads message body from stdin)");
    c->add_option("self_id", r.self_id)->type_name("SELF_ID");
  }
  {
    auto& r = s.slot<live::PulseWait>();
    CLI::App* c = s.add<live::PulseWait>(*group, "pulse-wait", "Wait for a pulse");
    c->add_option("seconds", r.seconds)->type_name("SECONDS")->required();
  }
  s.add<live::ListPsyches>(*group, "list-psyches", "List psyche processes");
  {
    auto& r = s.slot<live::ContextSave>();
    CLI::App* c = s.add<live::ContextSave>(*group, "context-save", "Save context for a live agent");
    c->add_option("self_id", r.self_id)->type_name("SELF_ID")->required();
    // Has to accept more than one word: parse_live_context_save passes "summary" and "text" after
    // the id. It is added after self_id so that the first word still goes to the id.
    c->add_option("summary", r.summary)->type_name("SUMMARY");
  }
  {
    auto& r = s.slot<live::PsycheDownload>();
    CLI::App* c = s.add<live::PsycheDownload>(*group, "psyche-download", "Download psyche state");
    c->add_option("self_id", r.self_id)->type_name("SELF_ID");
  }
  {
    auto& r = s.slot<live::ClearPsyche>();
    CLI::App* c = s.add<live::ClearPsyche>(*group, "clear-psyche", "Clear psyche state");
    c->add_option("self_id", r.self_id)->type_name("SELF_ID");
  }
  {
    auto& r = s.slot<live::Revive>();
    CLI::App* c = s.add<live::Revive>(*group, "revive", "Revive a live agent");
    c->add_option("id", r.id)->type_name("ID")->required();
    c->add_option("--period", r.period)->type_name("PERIOD");
  }
  {
    auto& r = s.slot<live::BootSpine>();
    CLI::App* c = s.add<live::BootSpine>(*group, "boot-spine", "Start the Spine supervisor");
    c->add_option("id", r.id)->type_name("ID")->required();
  }
  {
    auto& r = s.slot<live::Signoff>();
    CLI::App* c = s.add<live::Signoff>(*group, "signoff", "Graceful signoff with INIT_SIGNOFF");
    c->add_option("id", r.id)->type_name("ID")->required();
    c->add_option("has_psyche", r.has_psyche)->type_name("HAS_PSYCHE");
    // The short and the long name feed the same field.
    c->add_option("-m,--message", r.message, "Optional final commune message bundled with signoff")
        ->type_name("MESSAGE");
  }
  {
    auto& r = s.slot<live::AmendSignoff>();
    CLI::App* c = s.add<live::AmendSignoff>(
        *group, "amend-signoff", "Amend Psyche context after signoff with additional notes");
    c->add_option("self_id", r.self_id)->type_name("SELF_ID")->required();
    // Takes the words left after the id. For `amend-signoff dovrin extra work done`, self_id is
    // "dovrin" and the other three words go here.
    c->add_option("message", r.message)->type_name("MESSAGE");
  }
  {
    auto& r = s.slot<live::Fork>();
    CLI::App* c = s.add<live::Fork>(
        *group, "fork",
        "Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and "
        "{src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. Both ids are "
        "validated against id_validate regex");
    // The order of these two positionals carries their meaning: in `fork a b`, a is the source and
    // b the new id. Exchanging the two add_option calls would exchange the roles without any
    // error.
    c->add_option("src", r.src,
                  "Source agent ID — must have an existing context file in psyches/tracked/")
        ->type_name("SRC")
        ->required();
    c->add_option("new_id", r.new_id, "New agent ID — must not already have an veskery perch")
        ->type_name("NEW_ID")
        ->required();
    c->add_option("--period", r.period)->type_name("PERIOD");
  }
  {
    auto& r = s.slot<live::PickSpec>();
    CLI::App* c = s.add<live::PickSpec>(
        *group, "pick-spec",
        "Build an AskUserQuestion-ready JSON spec for /zib:live no-arg picker. Without --resolve, "
        "emits an `auto`/`pick`/`prompt-new` spec based on project-local repo history. With "
        "--resolve <name>, emits a `resolve` spec describing cross-repo collision state for that "
        "name");
    c->add_option("--resolve", r.resolve,
                  "Resolve a user-typed agent name against project + veskery state. When set, "
                  "output kind is \"resolve\" instead of auto/pick/prompt-new")
        ->type_name("RESOLVE");
  }
  // Exactly one nested subcommand must follow, so `live` alone makes app.parse throw. The root has
  // no such rule; cli11_parse handles a missing command there itself.
  group->require_subcommand(1);
}

// Registers the remaining root subcommands, among them the hidden hook handlers and wrapper loops.
void add_alarm_and_hooks(CLI::App& root, TopSlots& s) {
  {
    auto& r = s.slot<cmd::NewAlarm>();
    CLI::App* c = s.add<cmd::NewAlarm>(
        root, "new-alarm",
        "Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse subcommand; "
        "relocated under $VESK because the Self listener owns firing. See Phase 18.7)");
    c->add_option("self_id", r.self_id)->type_name("SELF_ID")->required();
    c->add_option("time_spec", r.time_spec)->type_name("TIME_SPEC")->required();
    // The precedence told in the help text is not applied during parsing. If both a file and
    // message words are given, both fields are filled and the choice is left to the consumer of
    // the record.
    c->add_option("--message-file", r.message_file,
                  "Optional path to a file whose contents are used as the alarm body. Takes "
                  "precedence over stdin when set. Positional message args still win over both "
                  "(MSYS-safe transports, D-14)")
        ->type_name("MESSAGE_FILE")
        ->check(non_empty_path);
    c->add_option("message", r.message)->type_name("MESSAGE");
  }
  {
    auto& r = s.slot<cmd::VersionRemind>();
    CLI::App* c = s.add<cmd::VersionRemind>(
        root, "version-remind",
        "DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in v1.10.12 due to "
        "infinite-loop risk (sentinel rollback → next Stop fires immediately → loop). Subcommand "
        "retained for any in-flight invocations from older block payloads; do NOT advertise. "
        "Future cleanup: full removal in a later milestone");
    c->add_option("old", r.old,
                  "The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match "
                  "the `old` value from the <zib-version-changelog> block Claude received — the "
                  "subcommand has no way to infer it otherwise")
        ->type_name("OLD")
        ->required();
    c->group("");
  }
  // Nothing is bound, so the App pointer returned by add() is used only to hide the entry.
  s.add<cmd::HookSubagentStart>(root, "hook-subagent-start",
                                "Hidden: SubagentStart hook handler (reads stdin JSON)")
      ->group("");
  s.add<cmd::HookSubagentStop>(root, "hook-subagent-stop",
                               "Hidden: SubagentStop hook handler (reads stdin JSON)")
      ->group("");
  {
    auto& r = s.slot<cmd::ListWorking>();
    CLI::App* c = s.add<cmd::ListWorking>(root, "list-working", "List active working perches");
    c->add_option("self_id", r.self_id)->type_name("SELF_ID");
  }
  {
    auto& r = s.slot<cmd::PsycheWrapper>();
    CLI::App* c = s.add<cmd::PsycheWrapper>(root, "_psyche-wrapper",
                                            "Hidden: Psyche wrapper loop (spawned by live start)");
    // All four words are required and matched purely by position, so whatever spawns this command
    // must pass them in this order: self_id, period, gen, session_name. A shorter line is a parse
    // error.
    c->add_option("self_id", r.self_id)->type_name("SELF_ID")->required();
    c->add_option("period", r.period)->type_name("PERIOD")->required();
    c->add_option("gen", r.gen)->type_name("GEN")->required();
    c->add_option("session_name", r.session_name)->type_name("SESSION_NAME")->required();
    c->group("");
  }
  {
    auto& r = s.slot<cmd::SpineWrapper>();
    CLI::App* c = s.add<cmd::SpineWrapper>(root, "_spine-wrapper",
                                           "Hidden: Spine wrapper loop (spawned by boot-spine)");
    c->add_option("spine_id", r.spine_id)->type_name("SPINE_ID")->required();
    c->add_option("touch_id", r.touch_id)->type_name("TOUCH_ID")->required();
    c->group("");
  }
  {
    auto& r = s.slot<cmd::TouchWrapper>();
    CLI::App* c = s.add<cmd::TouchWrapper>(
        root, "_touch-wrapper", "Hidden: Touch health-check loop (spawned by Spine wrapper)");
    c->add_option("spine_id", r.spine_id)->type_name("SPINE_ID")->required();
    c->add_option("touch_id", r.touch_id)->type_name("TOUCH_ID")->required();
    c->group("");
  }
  s.add<cmd::HookCheck>(root, "hook-check", "Hidden: PreToolUse hook handler (reads stdin JSON)")
      ->group("");
  s.add<cmd::HookIdle>(root, "hook-idle",
                       "Hidden: Notification|idle_prompt hook handler (reads stdin JSON)")
      ->group("");
  s.add<cmd::HookPrompt>(root, "hook-prompt",
                         "Hidden: UserPromptSubmit hook handler (reads stdin JSON)")
      ->group("");
  {
    auto& r = s.slot<cmd::Doctor>();
    CLI::App* c = s.add<cmd::Doctor>(root, "doctor", "Run diagnostic checks on vesk/zib health");
    c->add_flag("--fix", r.fix, "Auto-fix issues (clean stale perches, registry entries)");
  }
  {
    auto& r = s.slot<cmd::EchoCommune>();
    CLI::App* c = s.add<cmd::EchoCommune>(
        root, "_echo-commune",
        "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)");
    c->add_flag("--force", r.force,
                "Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the "
                "`VESK_ECHO_COMMUNE` recursion guard and the `--no-session-persistence` invariant "
                "unconditionally. Defaults to false so the existing Stop-hook and cadence callers "
                "stay backward compatible");
    c->add_flag("--forward-to-self", r.forward_to_self,
                "Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT "
                "type=\"echo_commune\" ...>` envelope to Self's inbox in addition to the existing "
                "Psyche-bundle delivery. Defaults to false so cadence + Stop-hook fires stay "
                "Psyche-only");
    // Flags are matched by name and may be added anywhere, but these three positionals depend on
    // their relative order.
    c->add_option("session_uuid", r.session_uuid)->type_name("SESSION_UUID")->required();
    c->add_option("self_id", r.self_id)->type_name("SELF_ID")->required();
    c->add_option("psyche_id", r.psyche_id)->type_name("PSYCHE_ID")->required();
    c->group("");
  }
}

}  // namespace

// Builds the tree, parses, then collects the result from the inside out: the nested live record
// first, then the top-level one. All state is local, so no value carries over from one call to the
// next.
vesk::expected<vesk::cli::Commands, std::string> cli11_parse(std::span<const char* const> argv) {
  // Both slot sets are declared outside the try block, so they are destroyed after app, whose
  // options refer to their fields.
  TopSlots top;
  LiveSlots live_slots;
  try {
    CLI::App app{"Carrier vesk messaging for Claude Code", "vesk"};
    // CLI11 reports a version or help request by throwing a type derived from CLI::Error. Such a
    // line therefore comes back through the catch below as an unexpected value and not as a
    // command.
    app.set_version_flag("-V,--version", std::string(vesk::cli::grammar_version));
    // Added in the order of the Commands variants, as the help listing shows them.
    add_messaging(app, top);
    add_upkeep(app, top);
    add_live_group(app, top, live_slots);
    add_alarm_and_hooks(app, top);

    // Covers an empty span as well as a lone program name. The test has to follow the registration
    // calls, because the help text lists the subcommands they added.
    if (argv.size() <= 1) return vesk::unexpected(app.help());
    app.parse(static_cast<int>(argv.size()), argv.data());

    // This step must come before top.take(), which moves the Live record out; a nested command
    // stored later would miss the result. For `live stop myid`, live_slots.take() gives
    // live::Stop, which goes into Live::command, and top.take() then returns that Live record.
    if (top.apps[index_of<cmd::Live>(static_cast<vesk::cli::Commands*>(nullptr))]->parsed()) {
      std::optional<vesk::cli::LiveCommands> nested = live_slots.take();
      // A backstop, since require_subcommand(1) already makes the parse throw in this case. It
      // keeps the dereference below from ever touching an empty optional.
      if (!nested) return vesk::unexpected(std::string("a subcommand is required"));
      top.slot<cmd::Live>().command = std::move(*nested);
    }
    std::optional<vesk::cli::Commands> command = top.take();
    // Reached when the line parsed without selecting a subcommand, which the root does not forbid.
    if (!command) return vesk::unexpected(std::string("no subcommand"));
    // Without the move, the variant and its strings would be copied into the result, adding work
    // to what the benchmark measures.
    return std::move(*command);
  } catch (const CLI::Error& e) {
    // Also catches errors CLI11 throws while the tree is being built, such as a duplicate option
    // name. A mistake in the grammar would therefore show up as an error string on every call.
    return vesk::unexpected(std::string(e.what()));
  }
}

}  // namespace bench
