// SPDX-License-Identifier: MIT
// File: tests/cmdline/arena_test.cpp
//
// The arena carves a tree and its parse from a buffer on the stack and spills to heap
// blocks of its own when that is full. What could go wrong there is alignment, overlap
// between blocks, and a spill that loses what was already carved: each is checked by
// filling every allocation with its own pattern and reading all of them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/arena_resource.h>
#include <vesk/cmdline/parse.h>

namespace {

struct Carved {
  unsigned char* at;
  std::size_t size;
  unsigned char pattern;
};

void expect_intact(const std::vector<Carved>& carved) {
  for (const Carved& c : carved)
    for (std::size_t i = 0; i < c.size; ++i) ASSERT_EQ(c.at[i], c.pattern) << c.size;
}

TEST(Arena, AllocationsAreAlignedDisjointAndKeptAcrossSpills) {
  vesk::cmdline::Arena arena;
  vesk::cmdline::ArenaResource resource(arena);
  std::vector<Carved> carved;
  // Sizes from 1 byte to more than the inline buffer, alignments up to a page, enough
  // of them to fill the buffer and several heap blocks.
  const std::size_t sizes[] = {1, 3, 8, 24, 100, 1000, 4096, 20000, 3 * 64 * 1024};
  const std::size_t aligns[] = {1, 2, 8, 16, 64, 4096};
  unsigned char pattern = 1;
  for (int round = 0; round < 12; ++round) {
    for (const std::size_t size : sizes) {
      const std::size_t align = aligns[(round + size) % std::size(aligns)];
      auto* at = static_cast<unsigned char*>(resource.allocate(size, align));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % align, 0u) << size << " " << align;
      std::fill(at, at + size, pattern);
      carved.push_back({at, size, pattern});
      pattern = static_cast<unsigned char>(pattern % 251 + 1);
    }
    // The typed path of the tree's own nodes, between the raw ones.
    auto* words = arena.allocate<std::string_view>(500);
    for (int i = 0; i < 500; ++i) words[i] = "w";
    carved.push_back({reinterpret_cast<unsigned char*>(arena.make<std::uint64_t>(~0ull)), 8, 0xff});
  }
  expect_intact(carved);

  // A pmr container on the arena grows across the buffer's end like anything else.
  std::pmr::vector<std::uint32_t> numbers(&resource);
  for (std::uint32_t i = 0; i < 100000; ++i) numbers.push_back(i);
  for (std::uint32_t i = 0; i < 100000; ++i) ASSERT_EQ(numbers[i], i);
  expect_intact(carved);
}

TEST(Arena, ALineLongerThanTheBufferParsesWhole) {
  // 20,000 words of a trailing list and as many of an option list: far more than the
  // inline buffer holds, so both lists live in heap blocks.
  std::vector<std::string> owned;
  for (int i = 0; i < 20000; ++i) owned.push_back("word-" + std::to_string(i));
  std::vector<std::string_view> line = {"tool", "run"};
  for (int i = 0; i < 20000; ++i) {
    line.push_back("--tag");
    line.push_back(owned[static_cast<std::size_t>(i)]);
  }
  line.insert(line.end(), owned.begin(), owned.end());

  vesk::cmdline::Arena arena;
  vesk::cmdline::Command root(arena, "tool");
  root.subcommand(
      vesk::cmdline::Command(arena, "run")
          .arg(vesk::cmdline::Arg("tag").long_name("tag").action(vesk::cmdline::ArgAction::Append))
          .arg(vesk::cmdline::Arg("words").action(vesk::cmdline::ArgAction::Append)));
  auto parsed = root.try_parse(line);
  ASSERT_TRUE(parsed.has_value()) << parsed.error().debug_string();
  auto run = parsed->take_subcommand();
  ASSERT_TRUE(run.has_value());
  const auto tags = run->matches.take_many<std::string>("tag").value().value();
  const auto words = run->matches.take_many<std::string>("words").value().value();
  ASSERT_EQ(tags.size(), owned.size());
  ASSERT_EQ(words.size(), owned.size());
  for (std::size_t i = 0; i < owned.size(); ++i) {
    ASSERT_EQ(tags[i], owned[i]);
    ASSERT_EQ(words[i], owned[i]);
  }
}

}  // namespace

namespace {

// A copy outlives its source, inside the buffer and past it, and an empty one is still a
// view of something (a set default of "" is not an absent one).
TEST(Arena, CopiesOutliveTheirSourceAndAreNeverNull) {
  vesk::cmdline::Arena arena;
  std::string_view small;
  std::string_view large;
  {
    std::string source = "a default";
    small = arena.copy(source);
    source.assign(100000, 'x');
    large = arena.copy(source);
    source.assign(source.size(), 'y');
  }
  EXPECT_EQ(small, "a default");
  EXPECT_EQ(large, std::string(100000, 'x'));
  const std::string_view empty = arena.copy("");
  EXPECT_TRUE(empty.empty());
  EXPECT_NE(empty.data(), nullptr);
}

}  // namespace
