// SPDX-License-Identifier: MIT
// File: tests/cmdline/help_test.cpp
//
// Help, usage and version texts of the fixture, compared whole: their layout is what a
// user reads. Hidden commands and aliases never show.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace {

// Returns the text that ends a parse: help and version requests come back from try_parse as
// errors, so their output is read from the error. A parse that succeeds gives "(parsed)", which
// makes a test fail readably when its words no longer ask for help.
std::string shown_by(std::initializer_list<std::string_view> words) {
  fixture::Words w(words);
  vesk::cmdline::Arena arena;
  auto m = fixture::build(arena).try_parse(w.views);
  return m ? "(parsed)" : m.error().to_string().value();
}

TEST(Help, RootListsVisibleCommandsAndBuiltIns) {
  EXPECT_EQ(shown_by({"tool", "--help"}), R"(Does things with files

Usage: tool [COMMAND]

Commands:
  run   Run a file
  list  List things
  note  Write a note
  live  Live things
  help  Print this message or the help of the given subcommand(s)

Options:
  -h, --help     Print help
  -V, --version  Print version
)");
}

// The words also check name handling: "/bin/t" is shown as "t", and the alias "go" leads to the
// page of "run", titled with the command's own name.
TEST(Help, CommandShowsArgumentsOptionsAndDefaults) {
  EXPECT_EQ(shown_by({"/bin/t", "help", "go"}), R"(Run a file

Usage: t run [OPTIONS] <FILE> [MODE]

Arguments:
  <FILE>  File to run
  [MODE]  [default: fast]

Options:
      --timeout <TIMEOUT>  Timeout in milliseconds [default: 500]
      --limit <LIMIT>
      --out <OUT>
  -v, --verbose
      --tag <TAG>
  -m, --message <MESSAGE>  A note
  -h, --help               Print help
)");
}

// Help text starts at column 17, two past the longest option, "--offline" with its indent (15).
// The first line of "--here" is 95 wide; "history" would make it 103, so it moves down and is
// indented by 17.
TEST(Help, LongHelpWrapsUnderItsColumn) {
  EXPECT_EQ(shown_by({"tool", "list", "-h"}), R"(List things

Usage: tool list [OPTIONS]

Options:
      --all      Show all
      --offline
      --here     Only the things of the current directory, matched by name against the recorded
                 history of every project
  -h, --help     Print help
)");
}

// No help flag is given: stopping at a command that needs a subcommand yields its help page, and
// usage has "<COMMAND>" where the root has "[COMMAND]".
TEST(Help, GroupWithRequiredSubcommandOnEmpty) {
  EXPECT_EQ(shown_by({"tool", "live"}), R"(Live things

Usage: tool live <COMMAND>

Commands:
  start  Start one
  stop   Stop one
  help   Print this message or the help of the given subcommand(s)

Options:
  -h, --help  Print help
)");
}

TEST(Help, UsageLinesAndVersion) {
  vesk::cmdline::Arena arena;
  vesk::cmdline::Command root = fixture::build(arena);
  EXPECT_EQ(root.render_usage().value(), "Usage: tool [COMMAND]");
  EXPECT_EQ(root.find_subcommand("note")->render_usage(), "Usage: tool note <SELF> [WORDS]...");
  EXPECT_EQ(root.find_subcommand("live")->find_subcommand("start")->render_usage(),
            "Usage: tool live start [OPTIONS] <ID>");
  // A subcommand reports the root's name and version, not its own name.
  EXPECT_EQ(root.find_subcommand("live")->render_version(), "tool 2.3.4\n");
  // Must follow the checks above, which expect "tool". The new name reaches subcommands already in
  // the tree.
  root.bin_name("renamed");
  EXPECT_EQ(root.find_subcommand("list")->render_usage(), "Usage: renamed list [OPTIONS]");
  // Unaffected by the rename, since shown_by builds its own tree.
  EXPECT_EQ(shown_by({"tool", "-V"}), "tool 2.3.4\n");
}

// Possible values follow the help text and the default, and wrap like the text does.
TEST(Help, ChoicesListTheirPossibleValues) {
  // The required <A> is left out on purpose: "--help" wins over the missing argument.
  fixture::Words w{"calc", "add", "--help"};
  vesk::cmdline::Arena arena;
  auto m = fixture::build_values(arena).try_parse(w.views);
  ASSERT_FALSE(m.has_value());
  EXPECT_EQ(m.error().to_string().value(), R"(Add numbers

Usage: calc add [OPTIONS] <A> [NOTE]

Arguments:
  <A>
  [NOTE]

Options:
  -o, --offset <OFFSET>
      --step <STEP>
      --color <COLOR>    When to colour the output [default: auto] [possible values: auto, always,
                         never]
      --level <LEVEL>    [possible values: low, high]
  -h, --help             Print help
)");
}

// Names are shown as they are written, whatever they hold: a '>' in a value name, a blank
// in a long name.
TEST(Help, OddNamesAreShownWhole) {
  vesk::cmdline::Arena arena;
  vesk::cmdline::Command root(arena, "t");
  root.arg(vesk::cmdline::Arg("x").value_name("A>B"))
      .arg(vesk::cmdline::Arg("y").long_name("a b").value_name("V"));
  EXPECT_EQ(root.render_usage().value(), "Usage: t [OPTIONS] [A>B]");
  // With no description set, the page opens directly with the usage line.
  EXPECT_EQ(root.render_help().value(), R"(Usage: t [OPTIONS] [A>B]

Arguments:
  [A>B]

Options:
      --a b <V>
  -h, --help     Print help
)");
}

}  // namespace
