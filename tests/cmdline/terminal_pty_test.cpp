// SPDX-License-Identifier: MIT
// File: tests/cmdline/terminal_pty_test.cpp
//
// Texts on a real terminal, a pseudo-terminal of a chosen width (POSIX only): the width
// and colour it gets from its window and the environment, and help wrapped to it with
// every word whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include <vesk/text/utf8.h>
#include "fixture.h"
#include "output_text.h"
#include "terminal_environment.h"

namespace {

using test_support::Environment;
using test_support::words_of;

using vesk::cmdline::ColorChoice;
using vesk::cmdline::kDefaultWidth;
using vesk::cmdline::style_for;
using vesk::cmdline::TextStyle;

// A pseudo-terminal whose window is `columns` wide.
struct Terminal {
  int master = -1;
  int slave = -1;
  explicit Terminal(unsigned short columns) {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_row = 24;
    size.ws_col = columns;
    ::ioctl(slave, TIOCSWINSZ, &size);
  }
  ~Terminal() {
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
  }
};

TEST(Terminal, TheStyleOfAStreamComesFromTheTerminalAndTheEnvironment) {
  Terminal tty(60);
  ASSERT_GE(tty.slave, 0) << "no pseudo-terminal";
  // `env`: the settings of COLUMNS, NO_COLOR, CLICOLOR_FORCE and TERM; the others unset.
  // Off a terminal: terminal_test.cpp.
  struct Row {
    const char* what;
    ColorChoice choice;
    std::string_view env;
    TextStyle expected;
  };
  const auto auto_ = ColorChoice::Auto;
  const Row rows[] = {
      {"a terminal: its width, in colour", auto_, "TERM=xterm", {60, true, true}},
      {"COLUMNS wins over the window", auto_, "COLUMNS=45 TERM=xterm", {45, true, true}},
      {"not a number: the window", auto_, "COLUMNS=wide TERM=xterm", {60, true, true}},
      {"wider than the cap", auto_, "COLUMNS=250 TERM=xterm", {kDefaultWidth, true, true}},
      {"NO_COLOR", auto_, "NO_COLOR=1 TERM=xterm", {60, false, true}},
      {"an empty NO_COLOR is unset", auto_, "NO_COLOR= TERM=xterm", {60, true, true}},
      {"a dumb terminal", auto_, "TERM=dumb", {60, false, true}},
      {"NO_COLOR beats CLICOLOR_FORCE",
       auto_,
       "NO_COLOR=1 CLICOLOR_FORCE=1 TERM=xterm",
       {60, false, true}},
      {"the program says always", ColorChoice::Always, "NO_COLOR=1 TERM=xterm", {60, true, true}},
      {"the program says never",
       ColorChoice::Never,
       "CLICOLOR_FORCE=1 TERM=xterm",
       {60, false, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Environment env;
    env.set_only(row.env);
    EXPECT_EQ(style_for(tty.slave, row.choice), row.expected);
  }
}

// On a terminal of every width, help holds the same words as today's, and no line is
// wider than the terminal unless it is one word that is wider by itself; wider terminals
// get the default width.
TEST(Terminal, HelpWrapsToTheWidthWithWordsWhole) {
  Environment env;
  env.set("COLUMNS", std::nullopt);
  vesk::cmdline::Arena arena;
  const auto root = fixture::build(arena);
  const auto run = *root.find_subcommand("run");
  const auto list = *root.find_subcommand("list");
  for (const auto& command : {root, run, list}) {
    const std::string plain = command.render_help().value();
    SCOPED_TRACE(plain);
    EXPECT_EQ(command.render_help(TextStyle{}).value(), plain);
    for (const unsigned short width : {40, 60, 80, 120}) {
      SCOPED_TRACE(width);
      Terminal tty(width);
      ASSERT_GE(tty.slave, 0) << "no pseudo-terminal";
      const TextStyle style = style_for(tty.slave, ColorChoice::Never);
      const std::string text = command.render_help(style).value();
      EXPECT_EQ(words_of(text), words_of(plain));
      const std::size_t most = std::min<std::size_t>(width, kDefaultWidth);
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) {
        if (vesk::text::count_code_points(line) <= most) continue;
        EXPECT_EQ(words_of(line).size(), 1u) << "too wide: '" << line << "'";
      }
      if (width > kDefaultWidth) {
        EXPECT_EQ(text, command.render_help(TextStyle{kDefaultWidth, false, true}).value());
      }
    }
  }
  // Too narrow for the two columns, each help goes under its name.
  EXPECT_EQ(list.render_help(TextStyle{40, false, true}).value(), R"(List things

Usage: tool list [OPTIONS]

Options:
      --all
          Show all
      --offline
      --here
          Only the things of the current
          directory, matched by name
          against the recorded history
          of every project
  -h, --help
          Print help
)");
  // A usage wider than the terminal wraps under its first word.
  EXPECT_EQ(run.render_usage(TextStyle{24, false, true}).value(),
            "Usage: tool run\n       [OPTIONS] <FILE>\n       [MODE]");
  EXPECT_EQ(run.render_usage(TextStyle{24, false, false}).value(), run.render_usage().value());
}

}  // namespace
