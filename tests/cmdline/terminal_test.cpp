// SPDX-License-Identifier: MIT
// File: tests/cmdline/terminal_test.cpp
//
// Texts on and off a terminal: the style a stream that is no terminal gets, help and
// usage wrapped to a width with every word whole, and colour that adds codes and nothing
// else. On a real terminal: terminal_pty_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <vesk/text/utf8.h>
#include "environment.h"
#include "fixture.h"
#include "output_text.h"
#include "pipe.h"
#include "terminal_environment.h"

namespace {

using test_support::Environment;
using test_support::Pipe;
using test_support::without_colour;
using test_support::words_of;

using vesk::cmdline::ColorChoice;
using vesk::cmdline::kDefaultWidth;
using vesk::cmdline::style_for;
using vesk::cmdline::TextStyle;

// A stream that is no terminal (a pipe, the null device, which Windows calls a
// character device too) gets the default width whatever COLUMNS says, and colour only
// when forced. `env`: the settings of COLUMNS, NO_COLOR, CLICOLOR_FORCE and TERM.
TEST(Terminal, AStreamThatIsNoTerminalGetsTheDefaultLayout) {
  const Pipe pipe;
  ASSERT_GE(pipe.write_end, 0) << "no pipe";
  const int null_device = test_support::open_null_device();
  ASSERT_GE(null_device, 0) << "no null device";
  struct Row {
    const char* what;
    ColorChoice choice;
    std::string_view env;
    bool color;
  };
  const Row rows[] = {
      {"the default", ColorChoice::Auto, "COLUMNS=40 TERM=xterm", false},
      {"CLICOLOR_FORCE", ColorChoice::Auto, "COLUMNS=40 CLICOLOR_FORCE=1", true},
      {"CLICOLOR_FORCE=0", ColorChoice::Auto, "CLICOLOR_FORCE=0", false},
      {"the program says always", ColorChoice::Always, "NO_COLOR=1", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Environment env;
    env.set_only(row.env);
    for (const int fd : {pipe.write_end, null_device}) {
      SCOPED_TRACE(fd == null_device ? "the null device" : "a pipe");
      EXPECT_EQ(style_for(fd, row.choice), (TextStyle{kDefaultWidth, row.color, false}));
    }
  }
  Pipe::close_fd(null_device);
}

TEST(Terminal, ColourAddsCodesAndNothingElse) {
  vesk::cmdline::Arena arena;
  const auto root = fixture::build(arena);
  const auto run = *root.find_subcommand("run");
  const std::string help = run.render_help(TextStyle{kDefaultWidth, true, true}).value();
  // Also shows that codes take no room in the layout: if their bytes were counted, padding or line
  // breaks could move and the stripped text would differ.
  EXPECT_EQ(without_colour(help), run.render_help().value());
  // 1;4 is bold and underlined, and 0 resets, so the colour of a heading ends with its colon.
  EXPECT_NE(help.find("\x1b[1;4mOptions:\x1b[0m"), std::string::npos) << help;
  EXPECT_NE(help.find("\x1b[1;4mUsage:\x1b[0m \x1b[1mtool run\x1b[0m [OPTIONS]"), std::string::npos)
      << help;
  // Names are bold; the padding and the placeholders are not.
  EXPECT_NE(help.find("      \x1b[1m--timeout\x1b[0m <TIMEOUT>  Timeout"), std::string::npos)
      << help;
  // Both names share one bold span, and the newline follows the reset directly, with no padding
  // left at the end of the line.
  EXPECT_NE(help.find("  \x1b[1m-v, --verbose\x1b[0m\n"), std::string::npos) << help;
  EXPECT_NE(help.find("  <FILE>  File to run"), std::string::npos) << help;

  fixture::Words w({"tool", "lst"});
  const auto parsed = root.try_parse(w.views);
  ASSERT_FALSE(parsed);
  const std::string plain = parsed.error().to_string().value();
  // The third member is false, so this text differs from the plain one by its codes and not by its
  // line breaks.
  const std::string coloured = parsed.error().to_string(TextStyle{80, true, false}).value();
  EXPECT_EQ(without_colour(coloured), plain);
  EXPECT_TRUE(coloured.starts_with("\x1b[1;31merror:\x1b[0m unrecognized subcommand 'lst'"))
      << coloured;
  // The quotes stay outside the green span, so removing the codes leaves 'list' quoted as in the
  // plain text.
  EXPECT_NE(coloured.find("  \x1b[1;32mtip:\x1b[0m a similar subcommand exists: "
                          "'\x1b[32mlist\x1b[0m'"),
            std::string::npos)
      << coloured;
  // A help request shows its help, coloured the same way.
  fixture::Words h({"tool", "run", "--help"});
  // A help request comes back through the error side of the result, which is why the parse is
  // expected to fail.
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
  // Continuation lines are indented by seven, the length of "error: ". The first line ends at 36
  // columns because "'--timeout" would bring it to 47; the second ends at 37 because "digit" would
  // bring it to 43.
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
    Pipe pipe;
    if (pipe.write_end < 0) return std::string("(no pipe)");
    bool written = false;
    {
      const test_support::Redirect to_pipe(2, pipe.write_end);
      written = parsed.error().print(choice);
    }
    pipe.close_write();
    const std::string out = pipe.drain();
    return written ? out : std::string("(not written)");
  };
  EXPECT_TRUE(printed(ColorChoice::Auto).starts_with("\x1b[1;31merror:"));
  EXPECT_TRUE(printed(ColorChoice::Never).starts_with("error: unrecognized subcommand 'lst'"));
}

}  // namespace
