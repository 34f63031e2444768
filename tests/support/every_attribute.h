// SPDX-License-Identifier: MIT
// File: tests/support/every_attribute.h
//
// A small tree that sets every attribute a command, an argument and a group can have, at
// least once, with the values most likely to go astray on their way through text: range
// bounds at the edges of their types, a fraction, texts with quotes, backslashes, controls
// and non-ASCII. What describes a tree is tested on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>

#include <vesk/cmdline/cmdline.h>

namespace every_attribute {

enum class Level { Low, High };
inline constexpr std::string_view kLevels[] = {"low", "high"};

}  // namespace every_attribute

// A program's own type, under its own name.
template <>
struct vesk::cmdline::ValueTraits<every_attribute::Level>
    : vesk::cmdline::EnumWords<every_attribute::Level, every_attribute::kLevels> {
  static constexpr std::string_view name = "Level";
};

namespace every_attribute {

//   prog (version 2.0.1, help on empty, response files)
//     -v/--verbose... (count)  --[no-]color (env PROG_COLOR, default true)
//     --token (env, hidden value)
//     send (alias deliver)     <TO> [WORDS]... (trailing) --retries (range 0..2^64-1)
//                              --ratio (F64, range 0.1..1.5) --offset (I64, range -2^63..0)
//                              --level (own enum) --format (possible values, default)
//                              --tag (append, one or more) --due / --remind (requires)
//                              --title (required unless --template) --out (path)
//                              --json conflicts with --plain; group "target" (one of, required)
//     admin (hidden, subcommand required)
//       purge                  --all
inline vesk::cmdline::Command build(vesk::cmdline::Arena& arena) {
  using vesk::cmdline::Arg;
  using vesk::cmdline::ArgAction;
  using vesk::cmdline::ArgGroup;
  using vesk::cmdline::Command;
  static constexpr std::string_view kFormats[] = {"text", "json \"quoted\"", "caf\xc3\xa9"};

  Command root(arena, "prog");
  root.about("A tool with \"quotes\", a back\\slash,\ta tab and caf\xc3\xa9")
      .version("2.0.1")
      .help_on_empty()
      .response_files()
      .arg(Arg("verbose")
               .long_name("verbose")
               .short_name('v')
               .action(ArgAction::Count)
               .help("More output"))
      .arg(Arg("color")
               .long_name("color")
               .action(ArgAction::SetTrue)
               .negatable()
               .default_value("true")
               .env("PROG_COLOR"))
      .arg(Arg("token").long_name("token").env("PROG_TOKEN").hide_env_value().help("A secret"));

  Command send(arena, "send");
  send.about("Send words")
      .alias("deliver")
      .arg(Arg("to").value_name("TO").required())
      .arg(Arg("words").value_name("WORDS").action(ArgAction::Append).trailing())
      .arg(Arg("retries").long_name("retries").value_type<std::uint64_t>().range(
          0, std::numeric_limits<std::uint64_t>::max()))
      .arg(
          Arg("ratio").long_name("ratio").value_type<double>().range(0.1, 1.5).default_value("0.5"))
      .arg(Arg("offset").long_name("offset").value_type<std::int64_t>().range(
          std::numeric_limits<std::int64_t>::min(), 0))
      .arg(Arg("level").long_name("level").value_type<Level>())
      .arg(Arg("format").long_name("format").possible_values(kFormats).default_value("text"))
      .arg(Arg("tag").long_name("tag").short_name('t').action(ArgAction::Append).one_or_more())
      .arg(Arg("due").long_name("due").value_name("WHEN"))
      .arg(Arg("remind").long_name("remind").requires_arg("due"))
      .arg(Arg("template").long_name("template").value_type<std::filesystem::path>())
      .arg(Arg("title").long_name("title").required_unless("template"))
      .arg(Arg("out").long_name("out").short_name('o').value_type<std::filesystem::path>())
      .arg(Arg("json").long_name("json").action(ArgAction::SetTrue).conflicts_with("plain"))
      .arg(Arg("plain").long_name("plain").action(ArgAction::SetTrue))
      .group(ArgGroup("target").args({"to", "out"}).required())
      .group(ArgGroup("style").args({"json", "plain"}).multiple());
  root.subcommand(send);

  Command admin(arena, "admin");
  admin.about("Only for the maintainers").hide().subcommand_required();
  Command purge(arena, "purge");
  purge.about("Remove everything").arg(Arg("all").long_name("all").action(ArgAction::SetTrue));
  admin.subcommand(purge);
  root.subcommand(admin);
  return root;
}

}  // namespace every_attribute
