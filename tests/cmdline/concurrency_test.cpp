// SPDX-License-Identifier: MIT
// File: tests/cmdline/concurrency_test.cpp
//
// Parses on several threads at once share nothing: each thread gets the same results
// as a lone parse, with no lock anywhere.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "fixture.h"

namespace {

std::string outcome(const fixture::Words& words) {
  vesk::cmdline::Arena arena;
  auto m = fixture::build(arena).try_parse(words.views);
  return m ? fixture::describe(*m) : m.error().debug_string();
}

TEST(Concurrency, ParsesOnSeveralThreadsShareNothing) {
  const std::vector<fixture::Words> lines = {
      {"tool", "run", "a", "--timeout", "7", "--tag", "x", "--tag", "y"},
      {"tool", "note", "me", "a", "--b", "-c"},
      {"tool", "live", "start", "id", "--period", "3"},
      {"tool", "foobar"},
      {"/bin/other", "--help"},
  };
  std::vector<std::string> expected;
  for (const auto& line : lines) expected.push_back(outcome(line));

  std::atomic<int> mismatches = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 300; ++i) {
        const std::size_t k = static_cast<std::size_t>(i + t) % lines.size();
        if (outcome(lines[k]) != expected[k]) ++mismatches;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
