// File: vesk/cli/descriptions.h
//
// One description per record variant: its name as rendered, the subcommand name it is
// parsed from, and its fields in declaration order, each with the argument id that fills
// it (the engine's cmdline::RecordTraits), and the function that builds its subcommand.
// Conversion, rendering, record -> argv and the grammar all read these, so a field's
// order, id and name are written in one place only, and the grammar adds one subcommand
// per variant in the variants' order by itself.
//
// Example:
//   using D = cli::Description<cli::commands::Ring>;
//   D::name == "Ring"; D::subcommand == "ring";
//   std::get<0>(D::fields).id == "target"; std::get<0>(D::fields).member == &Ring::target
#pragma once

#include <string_view>
#include <tuple>
#include <variant>

#include <vesk/cli/commands.h>
#include <vesk/cli/live_commands.h>
#include <vesk/cmdline/path_value.h>
#include <vesk/cmdline/record.h>

namespace cmdline {
class Arena;
class Command;
}  // namespace cmdline

namespace cli {

// A variant's record description and the builder of its subcommand (defined in
// src/cli/grammar_*.cpp).
template <class T>
struct Description : cmdline::RecordTraits<T> {
  static cmdline::Command build(cmdline::Arena& arena);
};

template <class T>
concept Described = cmdline::SubcommandRecord<T>;

using cmdline::field_ids;
using cmdline::for_each_field;

}  // namespace cli

// The field name is stringised from the member, so the two cannot drift apart.
#define CLI_DESCRIBE_FIELD(Record, member) ::cmdline::field(#member, &Record::member)
#define CLI_DESCRIBE(Record, Name, Subcommand, ...)              \
  template <>                                                    \
  struct cmdline::RecordTraits<Record> {                         \
    static constexpr std::string_view name = Name;               \
    static constexpr std::string_view subcommand = Subcommand;   \
    static constexpr auto fields = std::make_tuple(__VA_ARGS__); \
  }

#define F CLI_DESCRIBE_FIELD
// clang-format off
CLI_DESCRIBE(cli::commands::Setup, "Setup", "setup",
             F(cli::commands::Setup, id), F(cli::commands::Setup, mode));
CLI_DESCRIBE(cli::commands::Poll, "Poll", "poll",
             F(cli::commands::Poll, id), F(cli::commands::Poll, mode), F(cli::commands::Poll, setup),
             F(cli::commands::Poll, live), F(cli::commands::Poll, psyche), F(cli::commands::Poll, timeout),
             F(cli::commands::Poll, session_id), F(cli::commands::Poll, pulse_interval),
             F(cli::commands::Poll, once));
CLI_DESCRIBE(cli::commands::Send, "Send", "send",
             F(cli::commands::Send, target), F(cli::commands::Send, from), F(cli::commands::Send, reply_to),
             F(cli::commands::Send, deferred));
CLI_DESCRIBE(cli::commands::Ring, "Ring", "ring",
             F(cli::commands::Ring, target), F(cli::commands::Ring, from));
CLI_DESCRIBE(cli::commands::List, "List", "list",
             F(cli::commands::List, all), F(cli::commands::List, offline), F(cli::commands::List, here));
CLI_DESCRIBE(cli::commands::Whoami, "Whoami", "whoami");
CLI_DESCRIBE(cli::commands::Stop, "Stop", "stop",
             F(cli::commands::Stop, id), F(cli::commands::Stop, all));
CLI_DESCRIBE(cli::commands::CleanupSession, "CleanupSession", "cleanup-session",
             F(cli::commands::CleanupSession, session_id));
CLI_DESCRIBE(cli::commands::GsdSetup, "GsdSetup", "gsd-setup");
CLI_DESCRIBE(cli::commands::Reboot, "Reboot", "reboot",
             F(cli::commands::Reboot, id));
CLI_DESCRIBE(cli::commands::Signoff, "Signoff", "signoff",
             F(cli::commands::Signoff, id), F(cli::commands::Signoff, has_psyche));
CLI_DESCRIBE(cli::commands::Stash, "Stash", "stash",
             F(cli::commands::Stash, id), F(cli::commands::Stash, has_psyche));
CLI_DESCRIBE(cli::commands::Reply, "Reply", "reply",
             F(cli::commands::Reply, sender), F(cli::commands::Reply, my_id));
CLI_DESCRIBE(cli::commands::SessionResume, "SessionResume", "session-resume");
CLI_DESCRIBE(cli::commands::PluginSessionStart, "PluginSessionStart", "plugin-session-start");
CLI_DESCRIBE(cli::commands::Live, "Live", "live",
             F(cli::commands::Live, command));
CLI_DESCRIBE(cli::commands::NewAlarm, "NewAlarm", "new-alarm",
             F(cli::commands::NewAlarm, self_id), F(cli::commands::NewAlarm, time_spec),
             F(cli::commands::NewAlarm, message_file), F(cli::commands::NewAlarm, message));
CLI_DESCRIBE(cli::commands::VersionRemind, "VersionRemind", "version-remind",
             F(cli::commands::VersionRemind, old));
CLI_DESCRIBE(cli::commands::HookSubagentStart, "HookSubagentStart", "hook-subagent-start");
CLI_DESCRIBE(cli::commands::HookSubagentStop, "HookSubagentStop", "hook-subagent-stop");
CLI_DESCRIBE(cli::commands::ListWorking, "ListWorking", "list-working",
             F(cli::commands::ListWorking, self_id));
CLI_DESCRIBE(cli::commands::PsycheWrapper, "PsycheWrapper", "_psyche-wrapper",
             F(cli::commands::PsycheWrapper, self_id), F(cli::commands::PsycheWrapper, period),
             F(cli::commands::PsycheWrapper, gen), F(cli::commands::PsycheWrapper, session_name));
CLI_DESCRIBE(cli::commands::SpineWrapper, "SpineWrapper", "_spine-wrapper",
             F(cli::commands::SpineWrapper, spine_id), F(cli::commands::SpineWrapper, touch_id));
CLI_DESCRIBE(cli::commands::TouchWrapper, "TouchWrapper", "_touch-wrapper",
             F(cli::commands::TouchWrapper, spine_id), F(cli::commands::TouchWrapper, touch_id));
CLI_DESCRIBE(cli::commands::HookCheck, "HookCheck", "hook-check");
CLI_DESCRIBE(cli::commands::HookIdle, "HookIdle", "hook-idle");
CLI_DESCRIBE(cli::commands::HookPrompt, "HookPrompt", "hook-prompt");
CLI_DESCRIBE(cli::commands::Doctor, "Doctor", "doctor",
             F(cli::commands::Doctor, fix));
CLI_DESCRIBE(cli::commands::EchoCommune, "EchoCommune", "_echo-commune",
             F(cli::commands::EchoCommune, force), F(cli::commands::EchoCommune, forward_to_self),
             F(cli::commands::EchoCommune, session_uuid), F(cli::commands::EchoCommune, self_id),
             F(cli::commands::EchoCommune, psyche_id));

CLI_DESCRIBE(cli::live::Start, "Start", "start",
             F(cli::live::Start, id), F(cli::live::Start, period));
CLI_DESCRIBE(cli::live::Stop, "Stop", "stop",
             F(cli::live::Stop, id), F(cli::live::Stop, all));
CLI_DESCRIBE(cli::live::List, "List", "list",
             F(cli::live::List, all), F(cli::live::List, offline), F(cli::live::List, here));
CLI_DESCRIBE(cli::live::Commune, "Commune", "commune",
             F(cli::live::Commune, self_id));
CLI_DESCRIBE(cli::live::PulseWait, "PulseWait", "pulse-wait",
             F(cli::live::PulseWait, seconds));
CLI_DESCRIBE(cli::live::ListPsyches, "ListPsyches", "list-psyches");
CLI_DESCRIBE(cli::live::ContextSave, "ContextSave", "context-save",
             F(cli::live::ContextSave, self_id), F(cli::live::ContextSave, summary));
CLI_DESCRIBE(cli::live::PsycheDownload, "PsycheDownload", "psyche-download",
             F(cli::live::PsycheDownload, self_id));
CLI_DESCRIBE(cli::live::ClearPsyche, "ClearPsyche", "clear-psyche",
             F(cli::live::ClearPsyche, self_id));
CLI_DESCRIBE(cli::live::Revive, "Revive", "revive",
             F(cli::live::Revive, id), F(cli::live::Revive, period));
CLI_DESCRIBE(cli::live::BootSpine, "BootSpine", "boot-spine",
             F(cli::live::BootSpine, id));
CLI_DESCRIBE(cli::live::Signoff, "Signoff", "signoff",
             F(cli::live::Signoff, id), F(cli::live::Signoff, has_psyche), F(cli::live::Signoff, message));
CLI_DESCRIBE(cli::live::AmendSignoff, "AmendSignoff", "amend-signoff",
             F(cli::live::AmendSignoff, self_id), F(cli::live::AmendSignoff, message));
CLI_DESCRIBE(cli::live::Fork, "Fork", "fork",
             F(cli::live::Fork, src), F(cli::live::Fork, new_id), F(cli::live::Fork, period));
CLI_DESCRIBE(cli::live::PickSpec, "PickSpec", "pick-spec",
             F(cli::live::PickSpec, resolve));
// clang-format on
#undef F
#undef CLI_DESCRIBE
#undef CLI_DESCRIBE_FIELD

// Every alternative of a record set must be described.
static_assert(cmdline::RecordSet<cli::Commands>);
static_assert(cmdline::RecordSet<cli::LiveCommands>);
