// SPDX-License-Identifier: MIT
// File: tests/cmdline/matches_test.cpp
//
// Reading a parse result: taking consumes, defaults and flags always hold a value, and
// asking with an unknown id or the wrong type is a loud definition defect.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fixture.h"

namespace {

using vesk::cmdline::ErrorKind;

TEST(Matches, TakingConsumesValuesAndTheSubcommand) {
  fixture::Words words{"tool", "go", "a", "--tag", "x", "--tag", "y"};
  vesk::cmdline::Arena arena;
  auto root = fixture::build(arena).try_parse(words.views);
  ASSERT_TRUE(root.has_value()) << root.error().debug_string();

  EXPECT_EQ(root->subcommand_name(), "run");  // the alias is reported under the name
  auto run = root->take_subcommand();
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->name, "run");
  EXPECT_EQ(run->matches.command().name(), "run");
  EXPECT_FALSE(root->take_subcommand().has_value());
  EXPECT_FALSE(root->subcommand_name().has_value());

  vesk::cmdline::Matches& m = run->matches;
  EXPECT_TRUE(m.contains("tag"));
  EXPECT_EQ(m.take_many<std::string>("tag").value(), (std::vector<std::string>{"x", "y"}));
  EXPECT_FALSE(m.contains("tag"));
  EXPECT_EQ(m.take_many<std::string>("tag").value(), std::nullopt);

  // A single-value argument read as a list, and a list read as one value.
  EXPECT_EQ(m.take_many<std::string>("file").value(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(m.take_one<std::string>("message").value(), std::nullopt);  // never given
}

TEST(Matches, DefaultsAndAbsentFlagsHoldConvertedValues) {
  fixture::Words words{"tool", "run", "a"};
  vesk::cmdline::Arena arena;
  auto root = fixture::build(arena).try_parse(words.views);
  ASSERT_TRUE(root.has_value());
  vesk::cmdline::Matches m = root->take_subcommand()->matches;

  EXPECT_TRUE(m.is_default("timeout"));
  EXPECT_FALSE(m.is_default("file"));
  EXPECT_EQ(m.take_one<std::uint64_t>("timeout").value(), 500u);
  EXPECT_EQ(m.take_one<std::string>("mode").value(), "fast");
  EXPECT_EQ(m.take_one<bool>("verbose").value(), false);
  EXPECT_EQ(m.take_one<std::uint32_t>("limit").value(), std::nullopt);
  // A view of the argument word itself, not a copy.
  const std::string_view file = *m.take_one<std::string_view>("file").value();
  EXPECT_EQ(file.data(), words.views[2].data());
}

TEST(Matches, UnknownIdOrWrongTypeIsADefinitionDefectNamingTheId) {
  fixture::Words words{"tool", "run", "a"};
  vesk::cmdline::Arena arena;
  auto root = fixture::build(arena).try_parse(words.views);
  ASSERT_TRUE(root.has_value());
  vesk::cmdline::Matches m = root->take_subcommand()->matches;

  auto unknown = m.take_one<std::string>("fiel");
  ASSERT_FALSE(unknown.has_value());
  EXPECT_EQ(unknown.error().kind(), ErrorKind::DefinitionDefect);
  EXPECT_EQ(unknown.error().message(), "the argument id 'fiel' is not defined on 'tool run'");

  auto wrong = m.take_one<std::string>("timeout");
  ASSERT_FALSE(wrong.has_value());
  EXPECT_EQ(wrong.error().kind(), ErrorKind::DefinitionDefect);
  EXPECT_EQ(wrong.error().message(),
            "the argument 'timeout' of 'tool run' holds U64 values but was taken as Text");
  // The failed take did not consume the value.
  EXPECT_EQ(m.take_one<std::uint64_t>("timeout").value(), 500u);
}

// A choice is taken as text; a signed number only as a signed one.
TEST(Matches, ChoicesAreTakenAsTextAndSignedNumbersOnlyAsSigned) {
  fixture::Words words{"calc", "add", "-1", "--level", "high"};
  vesk::cmdline::Arena arena;
  auto root = fixture::build_values(arena).try_parse(words.views);
  ASSERT_TRUE(root.has_value()) << root.error().debug_string();
  vesk::cmdline::Matches m = root->take_subcommand()->matches;

  auto unsigned_take = m.take_one<std::uint64_t>("a");
  ASSERT_FALSE(unsigned_take.has_value());
  EXPECT_EQ(unsigned_take.error().message(),
            "the argument 'a' of 'calc add' holds I64 values but was taken as U64");
  auto as_path = m.take_one<std::filesystem::path>("level");
  ASSERT_FALSE(as_path.has_value());
  EXPECT_EQ(as_path.error().message(),
            "the argument 'level' of 'calc add' holds Text values but was taken as Path");

  EXPECT_EQ(m.take_one<std::int64_t>("a").value(), -1);
  EXPECT_EQ(m.take_many<std::string>("level").value(), std::vector<std::string>{"high"});
  EXPECT_EQ(m.take_one<std::string>("color").value(), "auto");  // the default
}

}  // namespace
