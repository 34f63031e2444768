// SPDX-License-Identifier: MIT
// File: tests/cmdline/trailing_list_test.cpp
//
// A trailing list takes the rest of the line in one step: text and path lists view the
// words where they are, other types are converted into one block. What matters is that
// this gives exactly what binding word by word gives: every word a value, the same
// errors in the same order, and takes that consume and see defaults as for any list.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fixture.h"

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::Command;

//   pile text  [--all] [WORDS]...   (conflicts with --all)
//   pile paths [PATHS]...
//   pile nums  [N]...               (U64, default 7)
Command build(vesk::cmdline::Arena& arena) {
  Command root(arena, "pile");
  Command text(arena, "text");
  text.arg(Arg("all").long_name("all").action(ArgAction::SetTrue).value_type<bool>())
      .arg(Arg("words")
               .value_name("WORDS")
               .action(ArgAction::Append)
               .trailing()
               .conflicts_with("all"));
  Command paths(arena, "paths");
  paths.arg(Arg("paths")
                .value_name("PATHS")
                .action(ArgAction::Append)
                .value_type<std::filesystem::path>()
                .trailing());
  Command nums(arena, "nums");
  nums.arg(Arg("n")
               .value_name("N")
               .action(ArgAction::Append)
               .value_type<std::uint64_t>()
               .default_value("7")
               .trailing());
  root.subcommand(text).subcommand(paths).subcommand(nums);
  return root;
}

// The values, or the error's message and the offending value as the error quotes it.
std::string outcome(std::initializer_list<std::string_view> line) {
  fixture::Words words(line);
  vesk::cmdline::Arena arena;
  auto m = build(arena).try_parse(words.views);
  if (m) return fixture::describe(*m);
  std::string out = "error: " + m.error().message();
  for (const vesk::cmdline::ContextEntry& c : m.error().context()) {
    if (c.kind == vesk::cmdline::ContextKind::InvalidValue) out += " [" + c.value + "]";
  }
  return out;
}

// An aggregate, so that each line's array lives as long as the table.
struct Case {
  std::initializer_list<std::string_view> line;
  std::string_view expected;
};

TEST(TrailingList, TakesTheRestOfTheLineWithTheErrorsOfAWordByWordBind) {
  const Case cases[] = {
      {{"pile", "text", "a", "--all", "-x", "--", "help", "b"}, "text{words=a,--all,-x,--,help,b}"},
      {{"pile", "text", "--", "--all"}, "text{words=--all}"},
      {{"pile", "text", "--all"}, "text{all=true}"},
      {{"pile", "paths", "x/y", "-", "-z"}, "paths{paths=x/y,-,-z}"},
      {{"pile", "nums", "1", "18446744073709551615", "010"}, "nums{n=1,18446744073709551615,10}"},
      // The first value is checked before the conflict, the later ones after it.
      {{"pile", "text", "--all", "ok\xff"},
       "error: invalid UTF-8 was detected in '<WORDS>...' [ok\\xFF]"},
      {{"pile", "text", "--all", "a", "b\xff"},
       "error: the argument '<WORDS>...' cannot be used with '--all'"},
      // A bad word late in the list is the one reported.
      {{"pile", "text", "a", "b", "c\xc3", "d\xff"},
       "error: invalid UTF-8 was detected in '<WORDS>...' [c\\xC3]"},
      {{"pile", "paths", "a", "", "b"},
       "error: invalid value '' for '<PATHS>...': a path may not be empty []"},
      {{"pile", "nums", "1", "2", "x3"},
       "error: invalid value 'x3' for '<N>...': invalid digit found in string [x3]"},
      {{"pile", "nums", "1", "18446744073709551616"},
       "error: invalid value '18446744073709551616' for '<N>...': number too large to fit in "
       "target type [18446744073709551616]"},
  };
  for (const auto& [line, expected] : cases) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(outcome(line), expected);
  }
}

TEST(TrailingList, AViewedListIsTakenLikeAnyOther) {
  fixture::Words words{"pile", "text", "a", "bb", "c"};
  vesk::cmdline::Arena arena;
  auto root = build(arena).try_parse(words.views);
  ASSERT_TRUE(root.has_value()) << root.error().debug_string();
  vesk::cmdline::Matches m = root->take_subcommand()->matches;

  EXPECT_FALSE(m.is_default("words"));
  ASSERT_TRUE(m.contains("words"));
  vesk::cmdline::Matches copy = m;  // shares the values: a take through it consumes them
  EXPECT_EQ(copy.take_one<std::string>("words").value(), "a");
  EXPECT_FALSE(m.contains("words"));
  EXPECT_EQ(m.take_many<std::string_view>("words").value(), std::nullopt);

  // Views of the argument words themselves, in order.
  auto again = build(arena).try_parse(words.views);
  ASSERT_TRUE(again.has_value());
  vesk::cmdline::Matches fresh = again->take_subcommand()->matches;
  const auto views = fresh.take_many<std::string_view>("words").value();
  ASSERT_TRUE(views.has_value());
  ASSERT_EQ(views->size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ((*views)[i].data(), words.views[2 + i].data());

  fixture::Words path_words{"pile", "paths", "x/y", "z"};
  auto paths = build(arena).try_parse(path_words.views);
  ASSERT_TRUE(paths.has_value());
  EXPECT_EQ(paths->take_subcommand()->matches.take_many<std::filesystem::path>("paths").value(),
            (std::vector<std::filesystem::path>{"x/y", "z"}));

  // Absent: the default, converted like a typed value.
  fixture::Words none{"pile", "nums"};
  auto nums = build(arena).try_parse(none.views);
  ASSERT_TRUE(nums.has_value());
  vesk::cmdline::Matches n = nums->take_subcommand()->matches;
  EXPECT_TRUE(n.is_default("n"));
  EXPECT_EQ(n.take_many<std::uint64_t>("n").value(), (std::vector<std::uint64_t>{7}));
}

}  // namespace
