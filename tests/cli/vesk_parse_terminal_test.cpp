// SPDX-License-Identifier: MIT
// End to end on a pseudo-terminal (POSIX only): vesk-parse's texts get the terminal's
// width and colour.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "output_text.h"

namespace {

using test_support::without_colour;
using test_support::words_of;

// On a terminal: its width (or COLUMNS), colour unless NO_COLOR is set, the same words.
TEST(VeskParse, ATerminalGetsItsWidthAndColour) {
  test_support::ChildOptions plain;
  plain.env = {{"NO_COLOR", ""}, {"CLICOLOR_FORCE", ""}};
  // The reference words come from an ordinary child run, away from the terminal, so wrapping at 60
  // or 50 columns cannot have shaped them.
  const std::string wide = test_support::run_child(VESK_PARSE_PATH, {"poll", "--help"}, plain).out;
  struct Row {
    const char* what;
    std::map<std::string, std::string> env;
    std::size_t width;
    bool colour;
  };
  const Row rows[] = {
      {"colour on", {{"NO_COLOR", ""}, {"COLUMNS", ""}}, 60, true},
      {"NO_COLOR", {{"NO_COLOR", "1"}, {"COLUMNS", ""}}, 60, false},
      {"COLUMNS", {{"NO_COLOR", ""}, {"COLUMNS", "50"}}, 50, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    test_support::ChildOptions options;
    options.env = row.env;
    options.env["TERM"] = "xterm";
    options.env["CLICOLOR_FORCE"] = "";
    // The last row expects 50 on this same 60-column terminal, so COLUMNS must win over the real
    // width.
    options.columns = 60;
    const auto help =
        test_support::run_child_on_terminal(VESK_PARSE_PATH, {"poll", "--help"}, options);
    EXPECT_EQ(help.status, 0);
    // A terminal turns each line feed into CRLF; a leftover carriage return would count towards
    // the width below.
    std::string shown = std::regex_replace(help.out, std::regex("\r\n"), "\n");
    EXPECT_EQ(shown.find("\x1b[1;4mOptions:\x1b[0m") != std::string::npos, row.colour) << shown;
    if (!row.colour) {
      EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
    }
    // Escape sequences take bytes but no columns, so they must go before line sizes are measured.
    shown = without_colour(shown);
    // Wrapping moves the line breaks, so words are compared rather than whole texts.
    EXPECT_EQ(words_of(shown), words_of(wide));
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), row.width) << line;

    // The error text is read from `out` here, where the piped tests find it in `err`.
    const auto error = test_support::run_child_on_terminal(VESK_PARSE_PATH, {"sned"}, options);
    EXPECT_EQ(error.status, 2);
    EXPECT_EQ(error.out.starts_with("\x1b[1;31merror:\x1b[0m"), row.colour) << error.out;
  }
}

}  // namespace
