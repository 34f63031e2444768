// SPDX-License-Identifier: MIT
// File: tests/cmdline/terminal_test.cpp
//
// Texts on a terminal: the width and colour a stream gets, help and usage wrapped to a
// width with every word whole, and colour that adds codes and nothing else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <vesk/text/utf8.h>
#include "fixture.h"
#include "output_text.h"

namespace {

using test_support::without_colour;
using test_support::words_of;

using vesk::cmdline::ColorChoice;
using vesk::cmdline::kDefaultWidth;
using vesk::cmdline::style_for;
using vesk::cmdline::TextStyle;

// Sets environment variables for one test and puts the old values back after it.
class Environment {
 public:
  void set(const char* name, std::optional<std::string> value) {
    if (const char* old = std::getenv(name))
      saved_.push_back({name, std::string(old)});
    else
      saved_.push_back({name, std::nullopt});
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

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
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const int pipe_end = pipe_fds[1];

  // `env`: the settings of COLUMNS, NO_COLOR, CLICOLOR_FORCE and TERM; the others unset.
  struct Row {
    const char* what;
    bool on_terminal;
    ColorChoice choice;
    std::string_view env;
    TextStyle expected;
  };
  const auto auto_ = ColorChoice::Auto;
  const Row rows[] = {
      {"a pipe: the default", false, auto_, "COLUMNS=40 TERM=xterm", {kDefaultWidth, false, false}},
      {"a terminal: its width, in colour", true, auto_, "TERM=xterm", {60, true, true}},
      {"COLUMNS wins over the window", true, auto_, "COLUMNS=45 TERM=xterm", {45, true, true}},
      {"not a number: the window", true, auto_, "COLUMNS=wide TERM=xterm", {60, true, true}},
      {"wider than the cap", true, auto_, "COLUMNS=250 TERM=xterm", {kDefaultWidth, true, true}},
      {"NO_COLOR", true, auto_, "NO_COLOR=1 TERM=xterm", {60, false, true}},
      {"an empty NO_COLOR is unset", true, auto_, "NO_COLOR= TERM=xterm", {60, true, true}},
      {"a dumb terminal", true, auto_, "TERM=dumb", {60, false, true}},
      {"CLICOLOR_FORCE on a pipe", false, auto_, "CLICOLOR_FORCE=1", {kDefaultWidth, true, false}},
      {"CLICOLOR_FORCE=0", false, auto_, "CLICOLOR_FORCE=0", {kDefaultWidth, false, false}},
      {"NO_COLOR beats CLICOLOR_FORCE",
       true,
       auto_,
       "NO_COLOR=1 CLICOLOR_FORCE=1 TERM=xterm",
       {60, false, true}},
      {"the program says never",
       true,
       ColorChoice::Never,
       "CLICOLOR_FORCE=1 TERM=xterm",
       {60, false, true}},
      {"the program says always",
       false,
       ColorChoice::Always,
       "NO_COLOR=1",
       {kDefaultWidth, true, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Environment env;
    for (const char* name : {"COLUMNS", "NO_COLOR", "CLICOLOR_FORCE", "TERM"}) {
      std::optional<std::string> value;
      std::istringstream settings{std::string(row.env)};
      for (std::string setting; settings >> setting;) {
        if (setting.starts_with(std::string(name) + '='))
          value = setting.substr(setting.find('=') + 1);
      }
      env.set(name, value);
    }
    EXPECT_EQ(style_for(row.on_terminal ? tty.slave : pipe_end, row.choice), row.expected);
  }
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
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

TEST(Terminal, ColourAddsCodesAndNothingElse) {
  vesk::cmdline::Arena arena;
  const auto root = fixture::build(arena);
  const auto run = *root.find_subcommand("run");
  const std::string help = run.render_help(TextStyle{kDefaultWidth, true, true}).value();
  EXPECT_EQ(without_colour(help), run.render_help().value());
  EXPECT_NE(help.find("\x1b[1;4mOptions:\x1b[0m"), std::string::npos) << help;
  EXPECT_NE(help.find("\x1b[1;4mUsage:\x1b[0m \x1b[1mtool run\x1b[0m [OPTIONS]"), std::string::npos)
      << help;
  // Names are bold; the padding and the placeholders are not.
  EXPECT_NE(help.find("      \x1b[1m--timeout\x1b[0m <TIMEOUT>  Timeout"), std::string::npos)
      << help;
  EXPECT_NE(help.find("  \x1b[1m-v, --verbose\x1b[0m\n"), std::string::npos) << help;
  EXPECT_NE(help.find("  <FILE>  File to run"), std::string::npos) << help;

  fixture::Words w({"tool", "lst"});
  const auto parsed = root.try_parse(w.views);
  ASSERT_FALSE(parsed);
  const std::string plain = parsed.error().to_string().value();
  const std::string coloured = parsed.error().to_string(TextStyle{80, true, false}).value();
  EXPECT_EQ(without_colour(coloured), plain);
  EXPECT_TRUE(coloured.starts_with("\x1b[1;31merror:\x1b[0m unrecognized subcommand 'lst'"))
      << coloured;
  EXPECT_NE(coloured.find("  \x1b[1;32mtip:\x1b[0m a similar subcommand exists: "
                          "'\x1b[32mlist\x1b[0m'"),
            std::string::npos)
      << coloured;
  // A help request shows its help, coloured the same way.
  fixture::Words h({"tool", "run", "--help"});
  const auto asked = root.try_parse(h.views);
  ASSERT_FALSE(asked);
  EXPECT_EQ(without_colour(asked.error().to_string(TextStyle{kDefaultWidth, true, false}).value()),
            asked.error().to_string().value());
}

TEST(Terminal, AnErrorMessageWrapsOnlyOnATerminal) {
  const auto error = vesk::cmdline::Error::invalid_value("seventeen", "--timeout <TIMEOUT>",
                                                         "invalid digit found in string");
  const std::string plain = error.to_string().value();
  EXPECT_TRUE(
      plain.starts_with("error: invalid value 'seventeen' for '--timeout <TIMEOUT>': "
                        "invalid digit found in string\n"))
      << plain;
  EXPECT_EQ(error.to_string(TextStyle{40, false, false}).value(), plain);
  const std::string narrow = error.to_string(TextStyle{40, false, true}).value();
  EXPECT_TRUE(
      narrow.starts_with("error: invalid value 'seventeen' for\n"
                         "       '--timeout <TIMEOUT>': invalid\n"
                         "       digit found in string\n"))
      << narrow;
}

// Where print() writes (standard error here) it asks the stream, with the program's
// choice.
TEST(Terminal, PrintHonoursTheProgramsChoice) {
  Environment env;
  env.set("NO_COLOR", std::nullopt);
  env.set("CLICOLOR_FORCE", "1");
  const auto printed = [](ColorChoice choice) {
    vesk::cmdline::Arena arena;
    const auto root = fixture::build(arena);
    fixture::Words w({"tool", "lst"});
    const auto parsed = root.try_parse(w.views);
    int fds[2];
    if (::pipe(fds) != 0) return std::string("(no pipe)");
    const int saved = ::dup(2);
    ::dup2(fds[1], 2);
    const bool written = parsed.error().print(choice);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
      out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    return written ? out : std::string("(not written)");
  };
  EXPECT_TRUE(printed(ColorChoice::Auto).starts_with("\x1b[1;31merror:"));
  EXPECT_TRUE(printed(ColorChoice::Never).starts_with("error: unrecognized subcommand 'lst'"));
}

}  // namespace
