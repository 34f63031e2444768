// File: vesk/cli/descriptions.h
//
// One description per record variant: its name as rendered, the subcommand name it is
// parsed from, and its fields in declaration order, each with the argument id that fills
// it, and the function that builds its subcommand. Conversion, rendering and the grammar
// all read these, so a field's order, id and name are written in one place only, and
// the grammar adds one subcommand per variant in the variants' order by itself.
//
// Example:
//   using D = cli::Description<cli::commands::Ring>;
//   D::name == "Ring"; D::subcommand == "ring";
//   std::get<0>(D::fields).id == "target"; std::get<0>(D::fields).member == &Ring::target
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <variant>

#include <vesk/cli/commands.h>
#include <vesk/cli/live_commands.h>
#include <vesk/cmdline/path_value.h>

namespace cmdline {
class Arena;
class Command;
}  // namespace cmdline

namespace cli {

// A record field: the argument id that fills it (which is also its rendered name) and
// the member it lands in.
template <class Record, class Member>
struct Field {
  std::string_view id;
  Member Record::*member;
};

// Specialised below for every variant of Commands and LiveCommands; empty otherwise.
template <class T>
struct Description {};

template <class T>
concept Described = requires {
  { Description<T>::name } -> std::convertible_to<std::string_view>;
  { Description<T>::subcommand } -> std::convertible_to<std::string_view>;
  Description<T>::fields;
};

// The argument ids of a variant's fields, in order (the members of its argument group).
template <Described T>
inline constexpr auto field_ids = std::apply(
    [](const auto&... field) {
      return std::array<std::string_view, sizeof...(field)>{field.id...};
    },
    Description<T>::fields);

// Calls fn(field) for every field of T in declaration order, as long as fn returns true;
// returns false when fn stopped the walk.
template <Described T, class Fn>
constexpr bool for_each_field(Fn&& fn) {
  return std::apply([&](const auto&... field) { return (fn(field) && ...); },
                    Description<T>::fields);
}

// The field name is stringised from the member, so the two cannot drift apart.
#define CLI_DESCRIBE_FIELD(Record, member) \
  ::cli::Field {                           \
#member, &Record::member               \
  }
#define CLI_DESCRIBE(Record, Name, Subcommand, ...)              \
  template <>                                                    \
  struct Description<Record> {                                   \
    static constexpr std::string_view name = Name;               \
    static constexpr std::string_view subcommand = Subcommand;   \
    static constexpr auto fields = std::make_tuple(__VA_ARGS__); \
    /* The subcommand's definition, in src/cli/grammar_*.cpp. */ \
    static ::cmdline::Command build(::cmdline::Arena& arena);    \
  }

#define F CLI_DESCRIBE_FIELD
// clang-format off
CLI_DESCRIBE(commands::Setup, "Setup", "setup",
             F(commands::Setup, id), F(commands::Setup, mode));
CLI_DESCRIBE(commands::Poll, "Poll", "poll",
             F(commands::Poll, id), F(commands::Poll, mode), F(commands::Poll, setup),
             F(commands::Poll, live), F(commands::Poll, psyche), F(commands::Poll, timeout),
             F(commands::Poll, session_id), F(commands::Poll, pulse_interval),
             F(commands::Poll, once));
CLI_DESCRIBE(commands::Send, "Send", "send",
             F(commands::Send, target), F(commands::Send, from), F(commands::Send, reply_to),
             F(commands::Send, deferred));
CLI_DESCRIBE(commands::Ring, "Ring", "ring",
             F(commands::Ring, target), F(commands::Ring, from));
CLI_DESCRIBE(commands::List, "List", "list",
             F(commands::List, all), F(commands::List, offline), F(commands::List, here));
CLI_DESCRIBE(commands::Whoami, "Whoami", "whoami");
CLI_DESCRIBE(commands::Stop, "Stop", "stop",
             F(commands::Stop, id), F(commands::Stop, all));
CLI_DESCRIBE(commands::CleanupSession, "CleanupSession", "cleanup-session",
             F(commands::CleanupSession, session_id));
CLI_DESCRIBE(commands::GsdSetup, "GsdSetup", "gsd-setup");
CLI_DESCRIBE(commands::Reboot, "Reboot", "reboot",
             F(commands::Reboot, id));
CLI_DESCRIBE(commands::Signoff, "Signoff", "signoff",
             F(commands::Signoff, id), F(commands::Signoff, has_psyche));
CLI_DESCRIBE(commands::Stash, "Stash", "stash",
             F(commands::Stash, id), F(commands::Stash, has_psyche));
CLI_DESCRIBE(commands::Reply, "Reply", "reply",
             F(commands::Reply, sender), F(commands::Reply, my_id));
CLI_DESCRIBE(commands::SessionResume, "SessionResume", "session-resume");
CLI_DESCRIBE(commands::PluginSessionStart, "PluginSessionStart", "plugin-session-start");
CLI_DESCRIBE(commands::Live, "Live", "live",
             F(commands::Live, command));
CLI_DESCRIBE(commands::NewAlarm, "NewAlarm", "new-alarm",
             F(commands::NewAlarm, self_id), F(commands::NewAlarm, time_spec),
             F(commands::NewAlarm, message_file), F(commands::NewAlarm, message));
CLI_DESCRIBE(commands::VersionRemind, "VersionRemind", "version-remind",
             F(commands::VersionRemind, old));
CLI_DESCRIBE(commands::HookSubagentStart, "HookSubagentStart", "hook-subagent-start");
CLI_DESCRIBE(commands::HookSubagentStop, "HookSubagentStop", "hook-subagent-stop");
CLI_DESCRIBE(commands::ListWorking, "ListWorking", "list-working",
             F(commands::ListWorking, self_id));
CLI_DESCRIBE(commands::PsycheWrapper, "PsycheWrapper", "_psyche-wrapper",
             F(commands::PsycheWrapper, self_id), F(commands::PsycheWrapper, period),
             F(commands::PsycheWrapper, gen), F(commands::PsycheWrapper, session_name));
CLI_DESCRIBE(commands::SpineWrapper, "SpineWrapper", "_spine-wrapper",
             F(commands::SpineWrapper, spine_id), F(commands::SpineWrapper, touch_id));
CLI_DESCRIBE(commands::TouchWrapper, "TouchWrapper", "_touch-wrapper",
             F(commands::TouchWrapper, spine_id), F(commands::TouchWrapper, touch_id));
CLI_DESCRIBE(commands::HookCheck, "HookCheck", "hook-check");
CLI_DESCRIBE(commands::HookIdle, "HookIdle", "hook-idle");
CLI_DESCRIBE(commands::HookPrompt, "HookPrompt", "hook-prompt");
CLI_DESCRIBE(commands::Doctor, "Doctor", "doctor",
             F(commands::Doctor, fix));
CLI_DESCRIBE(commands::EchoCommune, "EchoCommune", "_echo-commune",
             F(commands::EchoCommune, force), F(commands::EchoCommune, forward_to_self),
             F(commands::EchoCommune, session_uuid), F(commands::EchoCommune, self_id),
             F(commands::EchoCommune, psyche_id));

CLI_DESCRIBE(live::Start, "Start", "start",
             F(live::Start, id), F(live::Start, period));
CLI_DESCRIBE(live::Stop, "Stop", "stop",
             F(live::Stop, id), F(live::Stop, all));
CLI_DESCRIBE(live::List, "List", "list",
             F(live::List, all), F(live::List, offline), F(live::List, here));
CLI_DESCRIBE(live::Commune, "Commune", "commune",
             F(live::Commune, self_id));
CLI_DESCRIBE(live::PulseWait, "PulseWait", "pulse-wait",
             F(live::PulseWait, seconds));
CLI_DESCRIBE(live::ListPsyches, "ListPsyches", "list-psyches");
CLI_DESCRIBE(live::ContextSave, "ContextSave", "context-save",
             F(live::ContextSave, self_id), F(live::ContextSave, summary));
CLI_DESCRIBE(live::PsycheDownload, "PsycheDownload", "psyche-download",
             F(live::PsycheDownload, self_id));
CLI_DESCRIBE(live::ClearPsyche, "ClearPsyche", "clear-psyche",
             F(live::ClearPsyche, self_id));
CLI_DESCRIBE(live::Revive, "Revive", "revive",
             F(live::Revive, id), F(live::Revive, period));
CLI_DESCRIBE(live::BootSpine, "BootSpine", "boot-spine",
             F(live::BootSpine, id));
CLI_DESCRIBE(live::Signoff, "Signoff", "signoff",
             F(live::Signoff, id), F(live::Signoff, has_psyche), F(live::Signoff, message));
CLI_DESCRIBE(live::AmendSignoff, "AmendSignoff", "amend-signoff",
             F(live::AmendSignoff, self_id), F(live::AmendSignoff, message));
CLI_DESCRIBE(live::Fork, "Fork", "fork",
             F(live::Fork, src), F(live::Fork, new_id), F(live::Fork, period));
CLI_DESCRIBE(live::PickSpec, "PickSpec", "pick-spec",
             F(live::PickSpec, resolve));
// clang-format on
#undef F
#undef CLI_DESCRIBE
#undef CLI_DESCRIBE_FIELD

// Every alternative of a record set must be described.
template <class Variant>
inline constexpr bool all_described = false;
template <class... Ts>
inline constexpr bool all_described<std::variant<Ts...>> = (Described<Ts> && ...);
static_assert(all_described<Commands>);
static_assert(all_described<LiveCommands>);

}  // namespace cli
