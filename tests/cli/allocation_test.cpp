// SPDX-License-Identifier: MIT
// Parsing runs once per command line and must stay cheap: the tree lives in a stack
// arena, so building it allocates nothing, and a parse allocates only what the record
// itself keeps (here: nothing for short texts, one block for a list).

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include <vesk/cli/cli.h>
#include <vesk/cli/grammar.h>
#include <vesk/cmdline/arena.h>
#include "alloc_counter.h"

namespace {

using vesk::test_support::count_allocations;

TEST(Allocation, BuildingTheWholeTreeAllocatesNothing) {
  vesk::cmdline::Arena arena;
  const std::uint64_t n = count_allocations([&] { (void)vesk::cli::build_root_command(arena); });
  EXPECT_EQ(n, 0u);
}

TEST(Allocation, ParsingAllocatesOnlyWhatTheRecordKeeps) {
  struct Row {
    std::initializer_list<std::string_view> argv;
    std::uint64_t allocations;
  };
  const Row rows[] = {
      {{"vesk", "setup", "testid"}, 0},
      {{"vesk", "poll", "myid", "--timeout", "250", "--session-id", "abc", "--once"}, 0},
      {{"vesk", "live", "signoff", "myid", "yes", "-m", "done"}, 0},
      // The list's own block; its words fit in their strings.
      {{"vesk", "live", "amend-signoff", "dovrin", "extra", "work", "done"}, 1},
      // One text longer than a string holds inline.
      {{"vesk", "setup", "an-identifier-longer-than-fifteen-bytes"}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(*(row.argv.begin() + 1));
    const std::uint64_t n = count_allocations([&] {
      auto parsed = vesk::cli::Cli::parse_args(row.argv);
      EXPECT_TRUE(parsed.has_value());
    });
    EXPECT_EQ(n, row.allocations);
  }
}

}  // namespace
