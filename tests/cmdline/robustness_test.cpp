// File: tests/cmdline/robustness_test.cpp
//
// Any command line, however odd, gets a result or a clear error: never a crash, never a
// raw control character or invalid byte in a message. Command lines are drawn (with a
// fixed seed) from the fixture's own words, their near misses and hostile bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/text/escape.h>
#include <vesk/text/utf8.h>
#include "fixture.h"

namespace {

constexpr std::string_view kPieces[] = {
    "run",
    "go",
    "list",
    "note",
    "live",
    "start",
    "stop",
    "help",
    "secret",
    "-",
    "--",
    "-h",
    "-V",
    "--help",
    "--all",
    "--offline",
    "-v",
    "-vm",
    "-m",
    "--tag",
    "--tag=",
    "--timeout",
    "--timeout=",
    "--limit",
    "--out=",
    "-x",
    "x",
    "0",
    "18446744073709551616",
    "\xff",
    "a\nb",
    "--\xc3",
    "\xe2\x80\xa8",
    "",
    "=",
    "--=",
    "-=",
    "--message=\x1b",
};

TEST(Robustness, EveryCommandLineGetsAResultOrAPrintableError) {
  std::mt19937 random(20240607);
  std::uniform_int_distribution<std::size_t> length(0, 7);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string_view> argv{"tool"};
    for (std::size_t n = length(random); n > 0; --n) argv.push_back(kPieces[piece(random)]);
    std::string line;
    for (std::string_view w : argv) line += vesk::text::escaped(w, vesk::text::kTerminalSafe) + " ";
    SCOPED_TRACE(line);

    cmdline::Arena arena;
    auto m = fixture::build(arena).try_parse(argv);
    if (m) {
      fixture::describe(*m);
      continue;
    }
    const cmdline::Error& e = m.error();
    EXPECT_FALSE(e.message().empty());
    EXPECT_EQ(e.debug_string().find('\n'), std::string::npos);
    if (e.is_display() ||
        e.kind() == cmdline::ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand) {
      continue;
    }
    // One line, valid UTF-8, no control character: safe to print anywhere.
    EXPECT_TRUE(vesk::text::is_valid_utf8(e.message()));
    for (char c : e.message()) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << e.debug_string();
    EXPECT_TRUE(e.to_string().starts_with("error: "));
    EXPECT_FALSE(e.usage().empty());
  }
}

// Signed numbers and choices: words that are almost numbers, almost choices, or both
// an option and a number.
constexpr std::string_view kValuePieces[] = {
    "add",
    "five",
    "sum",
    "-5",
    "-50",
    "-",
    "--",
    "-0",
    "--5",
    "5",
    "+5",
    "-9223372036854775809",
    "-9223372036854775808",
    "9223372036854775808",
    "-o",
    "-o-5",
    "--offset",
    "--offset=-",
    "--step",
    "--color",
    "--color=",
    "--level",
    "never",
    "nevr",
    "low",
    "\xff",
    "-\xff",
    "",
};

TEST(Robustness, SignedNumbersAndChoicesGetAResultOrAPrintableError) {
  std::mt19937 random(20261216);
  std::uniform_int_distribution<std::size_t> length(0, 6);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kValuePieces) - 1);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string_view> argv{"calc"};
    for (std::size_t n = length(random); n > 0; --n) argv.push_back(kValuePieces[piece(random)]);
    std::string line;
    for (std::string_view w : argv) line += vesk::text::escaped(w, vesk::text::kTerminalSafe) + " ";
    SCOPED_TRACE(line);

    cmdline::Arena arena;
    auto m = fixture::build_values(arena).try_parse(argv);
    if (m) {
      fixture::describe(*m);
      continue;
    }
    const cmdline::Error& e = m.error();
    EXPECT_FALSE(e.message().empty());
    if (e.is_display()) continue;
    EXPECT_TRUE(vesk::text::is_valid_utf8(e.message()));
    for (char c : e.message()) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << e.debug_string();
    EXPECT_FALSE(e.usage().empty());
  }
}

}  // namespace
