// SPDX-License-Identifier: MIT
// File: tests/cmdline/building_test.cpp
//
// Building a tree from tables: a constant table of arguments is viewed, any other table
// copied in one step, and both mix with single additions in order; a group's constant
// member table is viewed, any other list copied; a list grows past its first value.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fixture.h"

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::ArgGroup;
using vesk::cmdline::Command;

// Only a constant array may be viewed: the compiler refuses the rest.
template <auto& Table>
concept ViewableArgs = requires(Command& c) {
  c.args<Table>();
};
template <auto& Table>
concept ViewableMembers = requires(ArgGroup& g) {
  g.args<Table>();
};

constexpr Arg kConstantArgs[] = {Arg("a")};
constexpr std::array<Arg, 1> kConstantArgArray = {Arg("a")};
Arg mutable_args[] = {Arg("a")};
const std::vector<Arg> vector_args{Arg("a")};
const std::span<const Arg> span_args(kConstantArgs);
static_assert(ViewableArgs<kConstantArgs> && ViewableArgs<kConstantArgArray>);
static_assert(!ViewableArgs<mutable_args> && !ViewableArgs<vector_args> &&
              !ViewableArgs<span_args>);

constexpr std::string_view kConstantIds[] = {"a"};
std::string_view mutable_ids[] = {"a"};
static_assert(ViewableMembers<kConstantIds> && !ViewableMembers<mutable_ids>);

std::vector<std::string_view> ids_of(const Command& cmd) {
  std::vector<std::string_view> ids;
  for (const Arg& arg : cmd.args()) ids.push_back(arg.id());
  return ids;
}

TEST(Building, TablesAreCopiedAndKeepTheirPlaceAmongSingleArguments) {
  // Not constant on purpose: the tree must not see later changes to the table.
  Arg first[] = {Arg("a").long_name("a"), Arg("b").long_name("b")};
  Arg second[] = {Arg("d").long_name("d"), Arg("e").long_name("e"), Arg("f").long_name("f")};
  vesk::cmdline::Arena arena;
  Command cmd(arena, "tool");
  cmd.args(first).arg(Arg("c").long_name("c")).args(second).args({}).arg(Arg("g").long_name("g"));
  first[0] = Arg("changed").long_name("changed");
  second[2] = Arg("changed").long_name("changed");

  EXPECT_EQ(ids_of(cmd), (std::vector<std::string_view>{"a", "b", "c", "d", "e", "f", "g"}));
  EXPECT_EQ(cmd.arg_count(), 7u);
  ASSERT_NE(cmd.find_arg("f"), nullptr);
  EXPECT_EQ(cmd.find_arg("changed"), nullptr);

  fixture::Words words{"tool", "--g", "7", "--a", "1", "--f", "6"};
  auto matches = cmd.try_parse(words.views);
  ASSERT_TRUE(matches.has_value()) << matches.error().debug_string();
  // Taken out of definition order, and one id twice: each take finds its own entry.
  EXPECT_EQ(matches->take_one<std::string>("f").value(), "6");
  EXPECT_EQ(matches->take_one<std::string>("a").value(), "1");
  EXPECT_EQ(matches->take_one<std::string>("g").value(), "7");
  EXPECT_EQ(matches->take_one<std::string>("a").value(), std::nullopt);
  EXPECT_EQ(matches->take_one<std::string>("b").value(), std::nullopt);
}

TEST(Building, AStaticTableIsViewedUntilSomethingIsAddedAfterIt) {
  static constexpr Arg kTable[] = {Arg("a").long_name("a"), Arg("b").long_name("b")};
  vesk::cmdline::Arena arena;
  Command viewed(arena, "viewed");
  viewed.args<kTable>();
  EXPECT_EQ(viewed.args().data(), kTable);
  EXPECT_EQ(ids_of(viewed), (std::vector<std::string_view>{"a", "b"}));

  // Adding to it copies the table first: the constant is never written.
  Command grown(arena, "grown");
  grown.args<kTable>().arg(Arg("c").long_name("c")).args<kTable>();
  EXPECT_NE(grown.args().data(), kTable);
  EXPECT_EQ(ids_of(grown), (std::vector<std::string_view>{"a", "b", "c", "a", "b"}));
  EXPECT_EQ(ids_of(viewed), (std::vector<std::string_view>{"a", "b"}));
  EXPECT_EQ(kTable[0].id(), "a");

  // One table viewed by two trees, each parsed on its own.
  vesk::cmdline::Arena other;
  Command again(other, "again");
  again.args<kTable>();
  fixture::Words words{"tool", "--b", "2"};
  auto first = viewed.try_parse(words.views);
  auto second = again.try_parse(words.views);
  ASSERT_TRUE(first.has_value() && second.has_value());
  EXPECT_EQ(first->take_one<std::string>("b").value(), "2");
  EXPECT_EQ(second->take_one<std::string>("b").value(), "2");
  EXPECT_EQ(first->take_one<std::string>("b").value(), std::nullopt);
}

TEST(Building, GroupMembersAreViewedFromAConstantTableAndCopiedOtherwise) {
  static constexpr std::string_view kMembers[] = {"a", "b"};
  vesk::cmdline::Arena arena;
  Command cmd(arena, "tool");
  cmd.arg(Arg("a")).arg(Arg("b"));
  cmd.group(ArgGroup("constant").args<kMembers>()).group(ArgGroup("braced").args({"b", "a"}));
  {
    // Ends before the tree is read: the group must hold its own copy.
    std::vector<std::string_view> ids{"a", "b", "a"};
    cmd.group(ArgGroup("vector").args(ids));
    ids.assign(8, "gone");
  }

  std::vector<std::vector<std::string_view>> members;
  std::vector<const std::string_view*> data;
  for (const ArgGroup& g : cmd.groups()) {
    members.emplace_back(g.args().begin(), g.args().end());
    data.push_back(g.args().data());
  }
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0], (std::vector<std::string_view>{"a", "b"}));
  EXPECT_EQ(data[0], kMembers);
  EXPECT_EQ(members[1], (std::vector<std::string_view>{"b", "a"}));
  EXPECT_EQ(members[2], (std::vector<std::string_view>{"a", "b", "a"}));
  EXPECT_TRUE(vesk::cmdline::check_definitions(cmd).empty());
}

TEST(Building, ASubcommandThatWouldMakeACycleOrHasAParentIsRefused) {
  vesk::cmdline::Arena arena;
  Command root(arena, "tool");
  Command a(arena, "a");
  Command b(arena, "b");
  Command other(arena, "other");
  a.subcommand(b);
  root.subcommand(a);
  root.subcommand(root);  // itself
  a.subcommand(root);     // its parent
  b.subcommand(root);     // its grandparent
  other.subcommand(b);    // already attached
  b.subcommand(Command(arena, "leaf"));

  auto names = [](const Command& cmd) {
    std::vector<std::string_view> out;
    for (const Command c : cmd.subcommands()) out.push_back(c.name());
    return out;
  };
  EXPECT_EQ(names(root), std::vector<std::string_view>{"a"});
  // The lists work with the ranges library and with the older iterator-pair algorithms.
  static_assert(std::ranges::forward_range<Command::SubcommandRange>);
  static_assert(std::ranges::forward_range<Command::AliasRange>);
  static_assert(std::ranges::forward_range<Command::GroupRange>);
  const auto children = root.subcommands();
  EXPECT_EQ(std::vector<Command>(children.begin(), children.end()), std::vector<Command>{a});
  EXPECT_EQ(std::ranges::distance(b.subcommands()), 1);
  EXPECT_EQ(names(a), std::vector<std::string_view>{"b"});
  EXPECT_EQ(names(b), std::vector<std::string_view>{"leaf"});
  EXPECT_TRUE(names(other).empty());
  EXPECT_FALSE(root.parent().has_value());
  EXPECT_EQ(b.parent()->name(), "a");
  fixture::Words words{"tool", "a", "b", "leaf"};
  EXPECT_TRUE(root.try_parse(words.views).has_value());
}

TEST(Building, AListKeepsEveryValuePastItsFirst) {
  vesk::cmdline::Arena arena;
  Command cmd(arena, "tool");
  cmd.arg(Arg("tag").long_name("tag").action(ArgAction::Append));
  fixture::Words words{"tool",  "--tag", "1",     "--tag", "2",     "--tag", "3",
                       "--tag", "4",     "--tag", "5",     "--tag", "6"};
  auto matches = cmd.try_parse(words.views);
  ASSERT_TRUE(matches.has_value()) << matches.error().debug_string();
  EXPECT_EQ(matches->take_many<std::string>("tag").value(),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

}  // namespace
