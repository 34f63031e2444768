// SPDX-License-Identifier: MIT
// File: tests/cmdline/fixture.h
//
// A small grammar that exercises every feature of the engine, and helpers that parse
// a vector against it and describe the outcome in one line, so that tests can be
// tables of {words, expected description}.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include <vesk/expected.h>

namespace fixture {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::ArgGroup;
using vesk::cmdline::Command;

//   tool [COMMAND]              version 2.3.4, help on empty
//     run (alias go)            <FILE> [MODE=fast] --timeout=500 --limit --out -v/--verbose
//                               --tag (list) -m/--message
//     list                      --all --offline (conflicts with --all) --here
//     note                      <SELF> [WORDS]... (trailing list)
//     live                      subcommand required, help on empty
//       start                   <ID> --period
//       stop                    [ID]
//     secret (hidden)
inline Command build(vesk::cmdline::Arena& arena) {
  Command root(arena, "tool");
  root.group(ArgGroup("Tool").multiple());

  Command run(arena, "run");
  run.group(ArgGroup("Run")
                .args({"file", "mode", "timeout", "limit", "out", "verbose", "tag", "message"})
                .multiple())
      .arg(Arg("file").value_name("FILE").required().help("File to run"))
      .arg(Arg("mode").value_name("MODE").default_value("fast"))
      .arg(Arg("timeout")
               .value_name("TIMEOUT")
               .long_name("timeout")
               .value_type<std::uint64_t>()
               .default_value("500")
               .help("Timeout in milliseconds"))
      .arg(Arg("limit").value_name("LIMIT").long_name("limit").value_type<std::uint32_t>())
      .arg(Arg("out").value_name("OUT").long_name("out").value_type<std::filesystem::path>())
      .arg(Arg("verbose")
               .value_name("VERBOSE")
               .long_name("verbose")
               .short_name('v')
               .action(ArgAction::SetTrue)
               .value_type<bool>())
      .arg(Arg("tag").value_name("TAG").long_name("tag").action(ArgAction::Append))
      .arg(Arg("message").value_name("MESSAGE").long_name("message").short_name('m').help("A note"))
      .about("Run a file")
      .alias("go");
  root.subcommand(run);

  Command list(arena, "list");
  list.arg(Arg("all")
               .long_name("all")
               .action(ArgAction::SetTrue)
               .value_type<bool>()
               .help("Show all"))
      .arg(Arg("offline")
               .long_name("offline")
               .action(ArgAction::SetTrue)
               .value_type<bool>()
               .conflicts_with("all"))
      .arg(Arg("here")
               .long_name("here")
               .action(ArgAction::SetTrue)
               .value_type<bool>()
               .help(
                   "Only the things of the current directory, matched by name against the recorded "
                   "history of every project"))
      .about("List things");
  root.subcommand(list);

  Command note(arena, "note");
  note.arg(Arg("self").value_name("SELF").required())
      .arg(Arg("words").value_name("WORDS").action(ArgAction::Append).one_or_more().trailing())
      .about("Write a note");
  root.subcommand(note);

  Command live(arena, "live");
  Command start(arena, "start");
  start.arg(Arg("id").value_name("ID").required())
      .arg(Arg("period").value_name("PERIOD").long_name("period").value_type<std::uint64_t>())
      .about("Start one");
  Command stop(arena, "stop");
  stop.arg(Arg("id").value_name("ID")).about("Stop one");
  live.subcommand(start).subcommand(stop).subcommand_required().help_on_empty().about(
      "Live things");
  root.subcommand(live);

  Command secret(arena, "secret");
  secret.about("Hidden: internal").hide();
  root.subcommand(secret);

  root.about("Does things with files").version("2.3.4").help_on_empty();
  return root;
}

constexpr std::string_view kColors[] = {"auto", "always", "never"};
constexpr std::string_view kLevels[] = {"low", "high"};

// Signed numbers and choices, apart from `build` so that its texts stay as they are:
//   calc
//     add     <A> (I64) [NOTE] -o/--offset (I64) --step (U64) --color (Choice, default
//             auto) --level (Choice)
//     five    <A> (I64) --offset (I64) -5 (a flag named by a digit)
//     sum     [N]... (I64, trailing list)
inline Command build_values(vesk::cmdline::Arena& arena) {
  Command root(arena, "calc");
  Command add(arena, "add");
  add.arg(Arg("a").value_name("A").required().value_type<std::int64_t>())
      .arg(Arg("note").value_name("NOTE"))
      .arg(Arg("offset")
               .value_name("OFFSET")
               .long_name("offset")
               .short_name('o')
               .value_type<std::int64_t>())
      .arg(Arg("step").value_name("STEP").long_name("step").value_type<std::uint64_t>())
      .arg(Arg("color")
               .value_name("COLOR")
               .long_name("color")
               .possible_values(kColors)
               .default_value("auto")
               .help("When to colour the output"))
      .arg(Arg("level").value_name("LEVEL").long_name("level").possible_values(kLevels))
      .about("Add numbers");
  Command five(arena, "five");
  five.arg(Arg("a").value_name("A").required().value_type<std::int64_t>())
      .arg(Arg("offset").value_name("OFFSET").long_name("offset").value_type<std::int64_t>())
      .arg(Arg("five").short_name('5').action(ArgAction::SetTrue).value_type<bool>());
  Command sum(arena, "sum");
  sum.arg(Arg("n").value_name("N").value_type<std::int64_t>().action(ArgAction::Append).trailing());
  root.subcommand(add).subcommand(five).subcommand(sum);
  return root;
}

// Owns the words for the lifetime of a parse, which keeps views of them.
struct Words {
  std::vector<std::string> storage;
  std::vector<std::string_view> views;
  Words(std::initializer_list<std::string_view> words) : storage(words.begin(), words.end()) {
    view();
  }
  // The views must follow the characters, which a copy of a short string moves.
  Words(const Words& other) : storage(other.storage) { view(); }
  Words& operator=(const Words&) = delete;

 private:
  void view() {
    for (const std::string& w : storage) views.emplace_back(w);
  }
};

// The leaf command path and every value that was typed (defaults left out), in
// definition order: "live start{id=x period=5}", "run{file=a tag=x,y verbose=true}".
inline std::string describe(vesk::cmdline::Matches m) {
  std::string out;
  for (;;) {
    auto sub = m.take_subcommand();
    if (!sub) break;
    if (!out.empty()) out += ' ';
    out += sub->name;
    m = sub->matches;
  }
  out += '{';
  bool first = true;
  const Command cmd = m.command();
  for (const Arg& arg : cmd.args()) {
    if (!m.contains(arg.id()) || m.is_default(arg.id())) continue;
    std::vector<std::string> values;
    auto collect = [&]<class T>(auto to_text) {
      auto taken = m.take_many<T>(arg.id());
      for (const T& v : **taken) values.push_back(to_text(v));
    };
    // Each value as its type writes it back, whichever built-in type it has.
    [&]<class... Ts>() {
      (void)((&arg.value_kind() == vesk::cmdline::kind_for<Ts>()
                  ? (collect.template operator()<Ts>([](const Ts& v) {
                      std::string text;
                      vesk::cmdline::ValueTraits<Ts>::write(text, v);
                      return text;
                    }),
                     true)
                  : false) ||
             ...);
    }.template operator()<std::string, std::filesystem::path, std::uint64_t, std::uint32_t, bool,
                          std::int64_t>();
    if (!first) out += ' ';
    first = false;
    out += arg.id();
    out += '=';
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + values[i];
  }
  out += '}';
  return out;
}

}  // namespace fixture
