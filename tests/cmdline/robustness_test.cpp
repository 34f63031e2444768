// SPDX-License-Identifier: MIT
// File: tests/cmdline/robustness_test.cpp
//
// Any command line, however odd, gets a result or a clear error: never a crash, never a
// raw control character or invalid byte in a message. Command lines are drawn (with a
// fixed seed) from the fixture's own words, their near misses and hostile bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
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

// Random command lines of `pieces` against the tree `build` makes: each gets a result
// or an error that is safe to print anywhere.
void expect_result_or_printable_error(vesk::cmdline::Command (*build)(vesk::cmdline::Arena&),
                                      std::string_view program,
                                      std::span<const std::string_view> pieces, std::uint32_t seed,
                                      std::size_t max_words, int rounds) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> length(0, max_words);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  for (int round = 0; round < rounds; ++round) {
    std::vector<std::string_view> argv{program};
    for (std::size_t n = length(random); n > 0; --n) argv.push_back(pieces[piece(random)]);
    std::string line;
    for (std::string_view w : argv) line += vesk::text::escaped(w, vesk::text::kTerminalSafe) + " ";
    SCOPED_TRACE(line);

    vesk::cmdline::Arena arena;
    auto m = build(arena).try_parse(argv);
    if (m) {
      fixture::describe(*m);
      continue;
    }
    const vesk::cmdline::Error& e = m.error();
    EXPECT_FALSE(e.message().empty());
    EXPECT_EQ(e.debug_string().find('\n'), std::string::npos);
    if (e.is_display() ||
        e.kind() == vesk::cmdline::ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand) {
      continue;
    }
    // One line, valid UTF-8, no control character: safe to print anywhere.
    EXPECT_TRUE(vesk::text::is_valid_utf8(e.message()));
    for (char c : e.message()) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << e.debug_string();
    EXPECT_TRUE(e.to_string().value().starts_with("error: "));
    EXPECT_FALSE(e.usage().empty());
  }
}

TEST(Robustness, EveryCommandLineGetsAResultOrAPrintableError) {
  expect_result_or_printable_error(fixture::build, "tool", kPieces, 20240607, 7, 3000);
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
  expect_result_or_printable_error(fixture::build_values, "calc", kValuePieces, 20261216, 6, 2000);
}

}  // namespace
