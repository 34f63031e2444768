// SPDX-License-Identifier: MIT
// File: tests/cmdline/allocation_test.cpp
//
// Building a tree and parsing a command line must not touch the heap: the whole tree is
// rebuilt for every parse. This binary links the allocation counter, which counts per
// thread (so other threads cannot disturb a count) and can be told to fail, which also
// shows that a failed allocation comes back as an error value.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include <vesk/expected.h>
#include "alloc_counter.h"

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::ArgGroup;
using vesk::cmdline::Command;
using vesk::test_support::allocation_count;
using vesk::test_support::refuse_allocations;

constexpr std::string_view kMembers[] = {"id", "mode", "all", "timeout", "tag"};
constexpr std::string_view kLiveMembers[] = {"id", "period", "words"};
constexpr std::string_view kColors[] = {"auto", "always", "never"};

// A tree as large as a real tool's: 29 top-level commands of 5 arguments each, one of
// them a group of 15 commands with a trailing list each; groups, aliases, help texts.
Command build_big(vesk::cmdline::Arena& arena, const std::vector<std::string>& names) {
  Command root(arena, "big");
  root.group(ArgGroup("Big").multiple());
  for (int i = 0; i < 29; ++i) {
    Command sub(arena, names[static_cast<std::size_t>(i)]);
    if (i == 15) {
      sub.group(ArgGroup("Live").multiple());
      for (int k = 0; k < 15; ++k) {
        Command leaf(arena, names[static_cast<std::size_t>(100 + k)]);
        leaf.group(ArgGroup("Leaf").args(kLiveMembers).multiple())
            .arg(Arg("id").value_name("ID").required().help("Which one"))
            .arg(Arg("period").value_name("PERIOD").long_name("period").value_type<std::uint64_t>())
            .arg(
                Arg("words").value_name("WORDS").action(ArgAction::Append).one_or_more().trailing())
            .about("A leaf command");
        sub.subcommand(leaf);
      }
      sub.subcommand_required().help_on_empty().about("A group of commands");
    } else {
      sub.group(ArgGroup("Sub").args(kMembers).multiple())
          .arg(Arg("id").value_name("ID").required())
          .arg(Arg("mode").value_name("MODE").default_value("listen"))
          .arg(Arg("all")
                   .value_name("ALL")
                   .long_name("all")
                   .action(ArgAction::SetTrue)
                   .value_type<bool>())
          .arg(Arg("timeout")
                   .value_name("TIMEOUT")
                   .long_name("timeout")
                   .value_type<std::uint64_t>()
                   .default_value("500")
                   .help("Timeout in milliseconds (default: 500)"))
          .arg(Arg("tag").value_name("TAG").long_name("tag").action(ArgAction::Append))
          .arg(Arg("offset").value_name("OFFSET").long_name("offset").value_type<std::int64_t>())
          .arg(Arg("color")
                   .value_name("COLOR")
                   .long_name("color")
                   .possible_values(kColors)
                   .default_value("auto"))
          .about("A top-level command");
      if (i == 2) sub.alias("alias2");
      if (i == 3) sub.alias("alias3");
    }
    root.subcommand(sub);
  }
  root.about("A big tool").version("1.0.0").help_on_empty();
  return root;
}

TEST(Allocation, BuildingAndParsingNeverTouchTheHeap) {
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) names.push_back("command-" + std::to_string(i));
  const std::vector<std::vector<std::string_view>> lines = {
      {"big", "command-3", "x", "--timeout", "7", "--all"},
      {"/usr/bin/big", "alias2", "x", "wait", "--tag", "a", "--tag=b", "--tag", "c", "--tag", "d",
       "--tag", "e"},
      {"big", "command-15", "command-107", "x", "--period", "9", "w1", "w2", "--w3", "-w4", "w5",
       "w6", "w7", "w8", "w9", "w10"},
      {"big", "command-28", "x", "--", "-y"},
      {"big", "command-4", "x", "--offset", "-7", "--color", "never"},
  };

  for (const auto& line : lines) {
    const std::uint64_t before = allocation_count();
    std::uint64_t sum = 0;
    {
      vesk::cmdline::Arena arena;
      auto m = build_big(arena, names).try_parse(line);
      ASSERT_TRUE(m.has_value()) << m.error().debug_string();
      auto sub = m->take_subcommand();
      if (sub->name == "command-15") sub = sub->matches.take_subcommand();
      sum += sub->matches.take_one<std::string_view>("id").value()->size();
      if (auto t = sub->matches.take_one<std::uint64_t>(sub->name == "command-107" ? "period"
                                                                                   : "timeout")) {
        sum += t->value_or(0);
      }
      // Lists are bound without the heap too; taking one builds a std::vector, by design.
      if (sub->matches.contains("words") || sub->matches.contains("tag")) ++sum;
      if (sub->matches.contains("offset")) {
        sum += static_cast<std::uint64_t>(-**sub->matches.take_one<std::int64_t>("offset"));
        sum += (**sub->matches.take_one<std::string_view>("color")).size();
      }
    }
    EXPECT_EQ(allocation_count() - before, 0u) << line[1];
    EXPECT_GT(sum, 0u);
  }

  // The counter does see the heap: an error renders texts.
  const std::uint64_t before = allocation_count();
  {
    vesk::cmdline::Arena arena;
    const std::string_view bad[] = {"big", "nope"};
    EXPECT_FALSE(build_big(arena, names).try_parse(bad).has_value());
  }
  EXPECT_GT(allocation_count() - before, 0u);
}

// Completion takes one allocation, the list it returns, however many candidates.
TEST(Allocation, CompletionAllocatesOnlyItsList) {
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) names.push_back("command-" + std::to_string(i));
  vesk::cmdline::Arena arena;
  const Command root = build_big(arena, names);
  const std::vector<std::vector<std::string_view>> lines = {{""},
                                                            {"-"},
                                                            {"command-15", ""},
                                                            {"command-3", "-"},
                                                            {"command-3", "--color", ""},
                                                            {"help", "command-15", ""}};
  for (const auto& words : lines) {
    SCOPED_TRACE(words.front());
    std::size_t offered = 0;
    const std::uint64_t n = vesk::test_support::count_allocations([&] {
      auto c = vesk::cmdline::complete(root, words, words.size() - 1);
      offered = c ? c->candidates.size() : 0;
    });
    EXPECT_GT(offered, 0u);
    EXPECT_EQ(n, 1u);
  }
}

// A line longer than the arena's inline buffer spills to the heap; when the heap
// refuses, the parse says so instead of throwing.
TEST(Allocation, ARefusedSpillIsAnErrorNeverThrown) {
  std::vector<std::string_view> line = {"tool", "run"};
  line.resize(line.size() + 20000, "word");
  vesk::cmdline::Arena arena;
  vesk::cmdline::Command root(arena, "tool");
  root.subcommand(vesk::cmdline::Command(arena, "run").arg(Arg("words").action(ArgAction::Append)));

  refuse_allocations(true);
  auto refused = root.try_parse(line);
  refuse_allocations(false);
  ASSERT_FALSE(refused.has_value());
  EXPECT_TRUE(refused.error().is_out_of_memory());

  vesk::cmdline::Arena again;
  vesk::cmdline::Command other(again, "tool");
  other.subcommand(
      vesk::cmdline::Command(again, "run").arg(Arg("words").action(ArgAction::Append)));
  EXPECT_TRUE(other.try_parse(line).has_value());
}

TEST(Allocation, AFailedAllocationIsReturnedAsAnErrorNeverThrown) {
  vesk::cmdline::Arena arena;
  vesk::cmdline::Command root(arena, "tool");
  root.subcommand(vesk::cmdline::Command(arena, "run").arg(Arg("file")));
  const std::string_view good[] = {"tool", "run", "a word too long for a short string"};
  const std::string_view bad[] = {"tool", "nope"};

  refuse_allocations(true);
  auto ok = root.try_parse(good);  // needs no heap at all
  auto failed = root.try_parse(bad);
  std::optional<vesk::cmdline::SubcommandMatch> run;
  if (ok) run = ok->take_subcommand();
  auto copied = run ? run->matches.take_one<std::string>("file") : std::nullopt;
  std::optional<vesk::expected<std::string, vesk::cmdline::Error>> text;
  if (!failed) text = failed.error().to_string();
  // Nothing is swallowed: help, usage and version texts fail the same way.
  const auto usage = root.render_usage();
  const auto help = root.render_help();
  const std::string debug = vesk::cmdline::Error::missing_required("<FILE>").debug_string();
  refuse_allocations(false);

  ASSERT_TRUE(ok.has_value());
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().message(), "out of memory");
  EXPECT_EQ(failed.error().kind(), vesk::cmdline::ErrorKind::OutOfMemory);
  EXPECT_TRUE(failed.error().is_out_of_memory());
  ASSERT_TRUE(run.has_value());
  ASSERT_FALSE(copied.has_value());
  EXPECT_EQ(copied.error().message(), "out of memory");
  EXPECT_TRUE(copied.error().is_out_of_memory());
  // Rendering the error's text needs memory too: that failure is an error as well.
  ASSERT_TRUE(text.has_value());
  ASSERT_FALSE(text->has_value());
  EXPECT_TRUE(text->error().is_out_of_memory());
  ASSERT_FALSE(usage.has_value());
  EXPECT_TRUE(usage.error().is_out_of_memory());
  ASSERT_FALSE(help.has_value());
  EXPECT_TRUE(help.error().is_out_of_memory());
  EXPECT_EQ(debug, "<no memory>");
  EXPECT_EQ(root.render_usage().value(), "Usage: tool [COMMAND]");
  // An ordinary value error is not mistaken for one.
  const std::string_view bad_number[] = {"tool", "run", "--n", "x"};
  vesk::cmdline::Command counted(arena, "tool");
  counted.subcommand(vesk::cmdline::Command(arena, "run")
                         .arg(Arg("n").long_name("n").value_type<std::uint64_t>()));
  auto refused = counted.try_parse(bad_number);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().kind(), vesk::cmdline::ErrorKind::InvalidValue);
  EXPECT_FALSE(refused.error().is_out_of_memory());
}

}  // namespace
