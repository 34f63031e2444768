// SPDX-License-Identifier: MIT
// File: tests/cmdline/group_test.cpp
//
// The rules of argument groups, seen everywhere they act: the parse, usage and help,
// completion and the documentation.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/docs.h>
#include "fixture.h"

namespace {

using vesk::cmdline::Arena;
using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::ArgGroup;
using vesk::cmdline::Command;
using vesk::cmdline::ErrorKind;

Arg flag(std::string_view id) {
  return Arg(id).long_name(id).action(ArgAction::SetTrue);
}

//   t [OPTIONS] <--json|--yaml> <--to|--cc> [--quiet|--level] [COMMAND]
// Format: exactly one; Recipients: at least one; Noise: at most one (the default rule),
// and --level has a default, which does not count as given.
Command build(Arena& arena) {
  Command t(arena, "t");
  t.arg(flag("json"))
      .arg(flag("yaml"))
      .arg(flag("verbose"))
      .arg(flag("quiet").short_name('q'))
      .arg(Arg("level").long_name("level").default_value("1"))
      .arg(Arg("to").long_name("to"))
      .arg(Arg("cc").long_name("cc").action(ArgAction::Append))
      .group(ArgGroup("Format").args({"json", "yaml"}).required())
      .group(ArgGroup("Recipients").args({"to", "cc"}).multiple().required())
      .group(ArgGroup("Noise").args({"quiet", "level"}))
      .subcommand(Command(arena, "go"));
  return t;
}

constexpr std::string_view kUsage =
    "Usage: t [OPTIONS] <--json|--yaml> <--to|--cc> [--quiet|--level]";

TEST(Groups, TheParseEnforcesRequiredAndOneOf) {
  struct Case {
    fixture::Words words;
    std::string_view expected;  // the matches, or the error's message
    ErrorKind kind = ErrorKind::InvalidValue;
  };
  const std::vector<Case> cases = {
      {{"t", "--json", "--to", "a"}, "{json=true to=a}"},
      {{"t", "--yaml", "--to", "a", "--cc", "b", "--cc", "c"}, "{yaml=true to=a cc=b,c}"},
      {{"t", "--json", "--cc", "b", "-q", "go"}, "go{}"},
      {{"t", "--json", "--to", "a", "--level", "2"}, "{json=true level=2 to=a}"},
      {{"t", "--to", "a"},
       "the following required argument was not provided: <--json|--yaml>",
       ErrorKind::MissingRequiredArgument},
      // A required group is checked before the parse descends, like a required argument.
      {{"t", "--json", "go"},
       "the following required argument was not provided: <--to|--cc>",
       ErrorKind::MissingRequiredArgument},
      {{"t", "--json", "--to", "a", "--yaml"},
       "the argument '--yaml' cannot be used with '--json'",
       ErrorKind::ArgumentConflict},
      {{"t", "--level", "3", "--json", "--to", "a", "-q"},
       "the argument '--quiet' cannot be used with '--level <LEVEL>'",
       ErrorKind::ArgumentConflict},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Arena arena;
    auto m = build(arena).try_parse(c.words.views);
    if (c.kind == ErrorKind::InvalidValue) {
      ASSERT_TRUE(m.has_value()) << m.error().debug_string();
      EXPECT_EQ(fixture::describe(*m), c.expected);
      continue;
    }
    ASSERT_FALSE(m.has_value());
    EXPECT_EQ(m.error().kind(), c.kind);
    EXPECT_EQ(m.error().message(), c.expected);
    EXPECT_EQ(m.error().usage(), std::string(kUsage) + " [COMMAND]");
  }
}

TEST(Groups, UsageShowsTheGroupsThatConstrainInPlaceOfTheirMembers) {
  Arena arena;
  const Command t = build(arena);
  EXPECT_EQ(t.render_usage(), std::string(kUsage) + " [COMMAND]");
  // Members are not shown a second time; a group that constrains nothing (several
  // allowed, or one of a single member) is not shown.
  Command p(arena, "p");
  p.arg(Arg("file").value_name("FILE"))
      .arg(Arg("url").long_name("url"))
      .arg(Arg("n").long_name("n"))
      .group(ArgGroup("Source").args({"url", "file"}).required())
      .group(ArgGroup("All").args({"n", "url"}).multiple())
      .group(ArgGroup("One").args({"n"}));
  EXPECT_EQ(p.render_usage(), "Usage: p [OPTIONS] <--url|<FILE>>");

  const std::string help = t.render_help().value();
  EXPECT_NE(help.find("      --json           [exactly one of: --json, --yaml]\n"),
            std::string::npos)
      << help;
  EXPECT_NE(help.find("      --cc <CC>        [at least one of: --to, --cc]\n"), std::string::npos);
  EXPECT_NE(help.find("  -q, --quiet          [at most one of: --quiet, --level]\n"),
            std::string::npos);
  EXPECT_NE(help.find("      --verbose\n"), std::string::npos);
}

TEST(Groups, TheDocumentationSaysWhatEachGroupAsks) {
  Arena arena;
  const auto entry = vesk::cmdline::markdown_entry(build(arena));
  ASSERT_TRUE(entry.has_value());
  EXPECT_NE(entry->find("t [OPTIONS] <--json|--yaml> <--to|--cc> [--quiet|--level] [COMMAND]\n"),
            std::string::npos)
      << *entry;
  EXPECT_NE(entry->find("- `--yaml`: \\[exactly one of: --json, --yaml\\]\n"), std::string::npos);
  EXPECT_NE(entry->find("- `--level <LEVEL>`: \\[default: 1\\] \\[at most one of: --quiet, "
                        "--level\\]\n"),
            std::string::npos);
}

TEST(Groups, CompletionOffersNoSecondMemberOfAOneOfGroup) {
  struct Row {
    fixture::Words words;
    std::string_view expected;
  };
  const std::vector<Row> rows = {
      {{"--"}, "--json --yaml --verbose --quiet --level --to --cc --help"},
      {{"--json", "--"}, "--verbose --quiet --level --to --cc --help"},
      {{"-q", "--to", "a", "--"}, "--json --yaml --verbose --cc --help"},
      // A default does not take the place of the group's one member.
      {{"--level", "2", "-"}, "-h --json --yaml --verbose --to --cc --help"},
      // Subcommands only once every required group has a member.
      {{"--json", ""}, "help"},
      {{"--json", "--cc", "x", ""}, "go help"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    Arena arena;
    const auto c =
        vesk::cmdline::complete(build(arena), row.words.views, row.words.views.size() - 1);
    ASSERT_TRUE(c.has_value());
    std::string got;
    for (const auto& candidate : c->candidates)
      got += (got.empty() ? "" : " ") + std::string(candidate.word);
    EXPECT_EQ(got, row.expected);
  }
}

}  // namespace
