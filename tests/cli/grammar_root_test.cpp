// SPDX-License-Identifier: MIT
// The root command and the parse entry.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <vesk/cli/cli.h>
#include "parse_table.h"

namespace {

using cli_test::err;
using cli_test::ParseRow;
using K = vesk::cmdline::ErrorKind;

// Checks what the root command does before any subcommand takes over: its failures, its help and
// version requests, the program name and the help listing. Requests for help or version come back
// as errors, so the tests read kind, message and usage from the error side of the result. Where
// the kind alone decides, rows go through cli_test::expect_rows; where the text matters, the tests
// call Cli::parse_args themselves. The last test runs the same parse on two threads and compares
// the records with one parsed beforehand.
TEST(GrammarRoot, RootFailuresAndRequests) {
  // A bare "vesk" has a kind of its own, apart from DisplayHelp, so a caller can tell a missing
  // subcommand from a request for help.
  const std::vector<ParseRow> rows = {
      {{"vesk"}, err(K::DisplayHelpOnMissingArgumentOrSubcommand)},
      {{"vesk", "foobar"}, err(K::InvalidSubcommand)},
      {{"vesk", "--bogus"}, err(K::UnknownArgument)},
      {{"vesk", "-h"}, err(K::DisplayHelp)},
      {{"vesk", "--help"}, err(K::DisplayHelp)},
      {{"vesk", "help"}, err(K::DisplayHelp)},
      {{"vesk", "-V"}, err(K::DisplayVersion)},
      {{"vesk", "--version"}, err(K::DisplayVersion)},
      {{"vesk", "setup", "--help"}, err(K::DisplayHelp)},
      // The version flag belongs to the root only.
      {{"vesk", "setup", "id", "--version"}, err(K::UnknownArgument)},
      // Names are matched exactly.
      {{"vesk", "Setup", "id"}, err(K::InvalidSubcommand)},
      {{"vesk", "set", "id"}, err(K::InvalidSubcommand)},
      // After "--" a word is a value, never a subcommand, and the root takes none.
      {{"vesk", "--", "setup", "x"}, err(K::UnexpectedPositional)},
  };
  cli_test::expect_rows(rows);
}

TEST(GrammarRoot, TextsCarryTheirOwnContent) {
  const auto version = vesk::cli::Cli::parse_args({"vesk", "--version"});
  // ASSERT stops the test here, since the next line reads error(), which a successful parse does
  // not have.
  ASSERT_FALSE(version.has_value());
  // The version is written out, so this line has to change together with the version the program
  // prints.
  EXPECT_NE(version.error().message().find("1.10.11"), std::string::npos);

  const auto empty = vesk::cli::Cli::parse_args({"vesk"});
  ASSERT_FALSE(empty.has_value());
  EXPECT_NE(empty.error().message().find("Carrier vesk messaging for Claude Code"),
            std::string::npos);

  const auto unknown = vesk::cli::Cli::parse_args({"vesk", "foobar"});
  ASSERT_FALSE(unknown.has_value());
  EXPECT_NE(unknown.error().message().find("foobar"), std::string::npos);
}

// The program name is never parsed; only its last component shows in usage.
TEST(GrammarRoot, FullPathAsProgramName) {
  // In the second row the program name itself ends in "setup". It must still be skipped, leaving
  // the next word to name the subcommand.
  const std::vector<ParseRow> rows = {
      {{"/usr/local/bin/vesk", "ring", "target"}, R"(Ring { target: "target", from: None })"},
      {{"./setup", "setup", "x"}, R"(Setup { id: "x", mode: "listen" })"},
      {{"/opt/vesk/bin/vesk"}, err(K::DisplayHelpOnMissingArgumentOrSubcommand)},
  };
  cli_test::expect_rows(rows);

  // "setup" without its id fails, which gives an error whose usage text can be checked for the
  // program name.
  const auto error = vesk::cli::Cli::parse_args({"/usr/local/bin/vesk", "setup"});
  ASSERT_FALSE(error.has_value());
  EXPECT_NE(error.error().usage().find("vesk setup"), std::string::npos) << error.error().usage();
  EXPECT_EQ(error.error().usage().find("/usr/local"), std::string::npos) << error.error().usage();
}

TEST(GrammarRoot, HelpListsExactlyTheVisibleSubcommandsInOrder) {
  // Only the start of a description is compared, and only on the entry's first line, so that start
  // must fit there before the text wraps.
  struct Entry {
    std::string_view name;
    std::string_view description_start;
  };
  // The order counts as well: entries found in the help are compared with this array index by
  // index.
  const Entry visible[] = {
      {"setup", "Register a perch (listener inbox)"},
      {"poll", "Poll for incoming messages"},
      {"send", "Send a message to a target perch (fire-and-forget)"},
      {"ring", "Send a message and wait for reply (alias: ask)"},
      {"list", "List active perches. Default: shows only online perches."},
      {"whoami", "Identify which active perch belongs to this session"},
      {"stop", "Stop a perch or all perches"},
      {"cleanup-session", "Clean up a session"},
      {"gsd-setup", "Set up GSD workflow"},
      {"reboot", "Reboot an agent"},
      {"session-resume", "Resume a session"},
      {"plugin-session-start", "Plugin SessionStart hook handler"},
      {"live", "Live agent subcommands"},
      {"new-alarm", "Schedule a one-shot timed reminder"},
      {"list-working", "List active working perches"},
      {"doctor", "Run diagnostic checks on vesk/zib health"},
  };
  // These names still parse, but must not open an entry line. Only the first word of a line is
  // compared, so "(alias: ask)" within ring's description does no harm.
  const std::string_view never_listed[] = {"signoff",
                                           "stash",
                                           "reply",
                                           "version-remind",
                                           "hook-subagent-start",
                                           "hook-subagent-stop",
                                           "_psyche-wrapper",
                                           "_spine-wrapper",
                                           "_touch-wrapper",
                                           "hook-check",
                                           "hook-idle",
                                           "hook-prompt",
                                           "_echo-commune",
                                           "deliver",
                                           "ask"};

  const auto help = vesk::cli::Cli::parse_args({"vesk", "--help"});
  ASSERT_FALSE(help.has_value());
  // All the views gathered below point into this text, so it has to outlive them.
  const std::string& text = help.error().message();

  // Split into lines; entries share the indentation of the first one, which keeps
  // wrapped description lines (indented further) from passing for entries.
  std::vector<std::string_view> lines;
  for (std::string_view rest = text; !rest.empty();) {
    // A last line without a newline makes find return npos; the minimum turns that into the length
    // of the rest.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    lines.push_back(rest.substr(0, end));
    // Skips the newline as well, but never past the end. For "a\nb" the first round removes 2
    // characters; in the second, end is 1 and the minimum of 2 and 1 removes just the "b", which
    // ends the loop.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  std::size_t entry_indent = std::string_view::npos;
  for (std::string_view line : lines) {
    const std::size_t indent = line.find_first_not_of(' ');
    // The order of the conditions matters: a blank line gives npos, and substr(npos) would throw.
    // Lines at column 0 are passed over, and the space after "setup" demands the whole word.
    if (indent != 0 && indent != std::string_view::npos &&
        line.substr(indent).starts_with("setup ")) {
      entry_indent = indent;
      break;
    }
  }
  ASSERT_NE(entry_indent, std::string_view::npos) << text;

  std::vector<std::string_view> listed;
  std::vector<std::string_view> lines_of_listed;
  for (std::string_view line : lines) {
    // Blank lines drop out here too, since npos never equals entry_indent after the assertion
    // above.
    if (line.find_first_not_of(' ') != entry_indent) continue;
    line.remove_prefix(entry_indent);
    const std::string_view word = line.substr(0, line.find(' '));
    for (const Entry& e : visible) {
      // The comma keeps both pushes under the if, so the two vectors stay parallel and index i
      // means the same entry in each.
      if (word == e.name) listed.push_back(word), lines_of_listed.push_back(line);
    }
    for (std::string_view hidden : never_listed) {
      EXPECT_NE(word, hidden) << "hidden entry listed: " << line;
    }
  }
  // This must hold before the loop, which uses the size of listed to index visible. An entry
  // listed twice while another is absent keeps the count, but then fails the comparison by name.
  ASSERT_EQ(listed.size(), std::size(visible)) << text;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i], visible[i].name);
    EXPECT_NE(lines_of_listed[i].find(visible[i].description_start), std::string_view::npos)
        << lines_of_listed[i];
  }
}

// The threads only read argv, and each writes to its own element of results, so the test needs no
// lock of its own.
TEST(GrammarRoot, ParsesOnTwoThreadsAtOnceGiveEqualRecords) {
  const std::initializer_list<std::string_view> argv = {
      "vesk", "live", "amend-signoff", "dovrin", "extra", "--all", "-x"};
  const auto expected = vesk::cli::Cli::parse_args(argv);
  ASSERT_TRUE(expected.has_value());
  std::vector<vesk::cli::Cli> results[2];
  std::thread threads[2];
  for (int t = 0; t < 2; ++t) {
    // t is copied because the loop counter moves on while the thread runs. The rest is captured by
    // reference, which holds since both threads are joined before these locals go away.
    threads[t] = std::thread([&, t] {
      for (int i = 0; i < 200; ++i) {
        auto parsed = vesk::cli::Cli::parse_args(argv);
        // A failed parse is simply not stored; it shows up later as a count below 200.
        if (parsed) results[t].push_back(std::move(*parsed));
      }
    });
  }
  // Joining comes before any read of results: it ends the writes and makes them visible to this
  // thread.
  for (std::thread& thread : threads) thread.join();
  for (const auto& per_thread : results) {
    ASSERT_EQ(per_thread.size(), 200u);
    for (const vesk::cli::Cli& cli : per_thread) EXPECT_EQ(cli, *expected);
  }
}

}  // namespace
