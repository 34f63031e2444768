// SPDX-License-Identifier: MIT
// record_setup: what building todo's command from its records (build_command) costs
// against the same grammar written by hand as constant tables, counted by
// record_setup.sh with callgrind. Run without arguments it checks that the two trees
// describe the same command line (exit status 1 when they do not); with `declared` or
// `tables` it builds that tree once, inside the function the script counts.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include <vesk/cmdline/cmdline.h>

#include "../examples/todo-cli/todo.h"

namespace tables {

using todo::Duration;
using todo::Sort;
using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;

constexpr Arg kAddArgs[] = {
    Arg("priority")
        .long_name("priority")
        .short_name('p')
        .value_name("N")
        .value_type<std::uint32_t>()
        .default_value("1")
        .help("Priority, 0 is the highest"),
    Arg("tag")
        .long_name("tag")
        .short_name('t')
        .value_name("TAG")
        .action(ArgAction::Append)
        .help("A tag; give it again for more"),
    // Signed: `--due -2` is a value here, where any other option's value never begins
    // with '-'.
    Arg("due").long_name("due").value_name("DAYS").value_type<std::int64_t>().help(
        "Due in this many days (negative: overdue)"),
    // A type of this program's own: the parse refuses a malformed word with its reason.
    // A reminder is counted back from the due day, so it makes no sense without one.
    Arg("remind").long_name("remind").value_type<Duration>().requires_arg("due").help(
        "Remind me this long before it is due, e.g. 90s, 5m or 1h30m"),
    // A fraction of an hour is fine; a negative or absurd estimate is a typo.
    Arg("estimate")
        .long_name("estimate")
        .value_name("HOURS")
        .value_type<double>()
        .range(0.0, 1000.0)
        .help("How long it will take, in hours (e.g. 0.5 or 2.5)"),
    Arg("template")
        .long_name("template")
        .value_name("NAME")
        .help("Start from a saved item, which also gives the title"),
    // Once the title has begun, every later word belongs to it, "--" included. A template
    // brings its own title.
    Arg("title")
        .value_name("TITLE")
        .action(ArgAction::Append)
        .one_or_more()
        .trailing()
        .required_unless("template")
        .help("What to do"),
};
constexpr Arg kRootArgs[] = {
    Arg("verbose")
        .short_name('v')
        .long_name("verbose")
        .action(ArgAction::Count)
        .global()
        .help("Say more; -vv says more still"),
    // On unless turned off, on the line or for a terminal that has none.
    Arg("color")
        .long_name("color")
        .action(ArgAction::SetTrue)
        .negatable()
        .default_value("true")
        .env("TODO_COLOR")
        .help("Color the output"),
    // main.cpp reads this one before the parse, which then takes values from the file.
    Arg("config")
        .long_name("config")
        .value_name("FILE")
        .value_type<std::filesystem::path>()
        .env("TODO_CONFIG")
        .help("Read settings from this TOML file"),
};

[[gnu::noinline]] vesk::cmdline::Command build(vesk::cmdline::Arena& arena) {
  vesk::cmdline::Command add(arena, "add");
  add.about("Add an item").args<kAddArgs>();

  // Arguments can also be added one by one (each is copied into the arena).
  vesk::cmdline::Command list(arena, "list");
  list.about("List items")
      .alias("ls")
      .arg(Arg("all")
               .long_name("all")
               .short_name('a')
               .action(ArgAction::SetTrue)
               .help("Include finished items"))
      .arg(Arg("limit")
               .long_name("limit")
               .value_name("N")
               .value_type<std::uint64_t>()
               .range(1, 100)
               .env("TODO_LIMIT")
               .default_value("20")
               .help("Show at most N items"));
  // The words of the type are its possible values: help lists them, Tab offers them and
  // a mistyped one gets the closest as a tip.
  list.arg(Arg("sort")
               .long_name("sort")
               .value_name("KEY")
               .value_type<Sort>()
               .default_value("created")
               .help("Order of the items"));

  vesk::cmdline::Command done(arena, "done");
  done.about("Mark an item finished")
      .arg(Arg("id").value_name("ID").value_type<std::uint64_t>().required().help(
          "Number of the item"));

  // Long lines (a title with quotes, a set of tags) can be kept in a file: `todo @file`.
  vesk::cmdline::Command root(arena, "todo");
  root.about("Keep a to-do list")
      .version("1.0.0")
      .subcommand_required()
      .help_on_empty()
      .response_files()
      .args<kRootArgs>()
      .subcommand(add)
      .subcommand(list)
      .subcommand(done);
  return root;
}

}  // namespace tables

namespace declared {

[[gnu::noinline]] vesk::cmdline::Command build(vesk::cmdline::Arena& arena) {
  return vesk::cmdline::build_command<todo::Todo>(arena);
}

}  // namespace declared

int main(int argc, char** argv) {
  const std::string_view which = argc > 1 ? argv[1] : "";
  vesk::cmdline::Arena arena;
  if (which == "declared") return declared::build(arena).arg_count() == 0;
  if (which == "tables") return tables::build(arena).arg_count() == 0;
  const auto a = vesk::cmdline::describe_json(declared::build(arena));
  const auto b = vesk::cmdline::describe_json(tables::build(arena));
  if (!a || !b || *a != *b) {
    std::fputs("record_setup: the two trees differ\n", stderr);
    return 1;
  }
  return 0;
}
