// File: tests/cmdline/error_test.cpp
//
// The two renderings of an error: what a user sees, and the one-line debug form that
// test failure messages embed.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fixture.h"

namespace {

using vesk::cmdline::ContextKind;
using vesk::cmdline::Error;
using vesk::cmdline::ErrorKind;

TEST(Error, UserTextHasMessageTipUsageAndHint) {
  fixture::Words words{"tool", "lst"};
  vesk::cmdline::Arena arena;
  auto m = fixture::build(arena).try_parse(words.views);
  ASSERT_FALSE(m.has_value());
  EXPECT_EQ(m.error().to_string(),
            "error: unrecognized subcommand 'lst'\n"
            "\n"
            "  tip: a similar subcommand exists: 'list'\n"
            "\n"
            "Usage: tool [COMMAND]\n"
            "\n"
            "For more information, try '--help'.\n");

  fixture::Words option{"tool", "list", "--offlin"};
  auto o = fixture::build(arena).try_parse(option.views);
  ASSERT_FALSE(o.has_value());
  EXPECT_EQ(o.error().to_string(),
            "error: unexpected argument '--offlin' found\n"
            "\n"
            "  tip: a similar argument exists: '--offline'\n"
            "\n"
            "Usage: tool list [OPTIONS]\n"
            "\n"
            "For more information, try '--help'.\n");

  // Two neighbouring letters swapped count as one slip, as users expect.
  for (std::string_view typo : {"lsit", "ilst"}) {
    fixture::Words swapped{"tool", typo};
    auto t = fixture::build(arena).try_parse(swapped.views);
    ASSERT_FALSE(t.has_value());
    EXPECT_EQ(t.error().context().back().kind, ContextKind::SuggestedSubcommand) << typo;
    EXPECT_EQ(t.error().context().back().value, "list") << typo;
  }

  // Far from every name: no tip. Without a usage: no usage paragraph.
  fixture::Words far{"tool", "foobar"};
  auto f = fixture::build(arena).try_parse(far.views);
  ASSERT_FALSE(f.has_value());
  EXPECT_EQ(f.error().context().size(), 1u);
  // After "--" the word is a value: even a near miss of a subcommand gets no tip.
  fixture::Words ended{"tool", "--", "lst"};
  auto d = fixture::build(arena).try_parse(ended.views);
  ASSERT_FALSE(d.has_value());
  EXPECT_EQ(d.error().to_string(),
            "error: unexpected argument 'lst' found\n"
            "\n"
            "Usage: tool [COMMAND]\n"
            "\n"
            "For more information, try '--help'.\n");
  EXPECT_EQ(Error(ErrorKind::MissingRequiredArgument,
                  "the following required argument was not provided: id")
                .to_string(),
            "error: the following required argument was not provided: id\n"
            "\n"
            "For more information, try '--help'.\n");
}

// The name a mistyped word is taken for, or "" for none: from the tip of an unknown
// subcommand or long option.
std::string suggestion_for(std::string_view word) {
  vesk::cmdline::Arena arena;
  vesk::cmdline::Command root(arena, "t");
  for (std::string_view name : {"go", "add", "sync", "fetch"})
    root.subcommand(vesk::cmdline::Command(arena, name));
  for (std::string_view name : {"up", "dry", "fast"})
    root.arg(vesk::cmdline::Arg(name)
                 .long_name(name)
                 .action(vesk::cmdline::ArgAction::SetTrue)
                 .value_type<bool>());
  fixture::Words words{"t", word};
  auto m = root.try_parse(words.views);
  if (m.has_value()) return "parsed";
  if (m.error().kind() != ErrorKind::InvalidSubcommand &&
      m.error().kind() != ErrorKind::UnknownArgument)
    return m.error().debug_string();
  for (const auto& entry : m.error().context()) {
    if (entry.kind == ContextKind::SuggestedSubcommand || entry.kind == ContextKind::SuggestedArg)
      return entry.value;
  }
  return "";
}

// Names of four characters or fewer forgive one slip (a swap of neighbours counting as
// one), longer ones two; and a word that is nothing but slips gets no tip.
TEST(Error, ShortNamesAreSuggestedWithinOneSlip) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      // two letters
      {"og", "go"},   // swapped
      {"gi", "go"},   // replaced
      {"goo", "go"},  // added
      {"g", ""},      // removed, but a one-letter word is all slip
      {"gxx", ""},
      // three letters
      {"dad", "add"},
      {"ad", "add"},
      {"dda", ""},  // two replaced, not one swap
      // four letters, "help" among them
      {"snyc", "sync"},
      {"ysnc", "sync"},
      {"syn", "sync"},
      {"synce", "sync"},
      {"sncy", ""},  // a letter moved two places
      {"yscn", ""},  // two swaps
      {"sy", ""},
      {"xynx", ""},
      {"hlep", "help"},
      // five letters: two slips are within reach
      {"ftehc", "fetch"},
      {"fet", "fetch"},
      {"fxxxh", ""},
      // long options, by the name after the dashes
      {"--pu", "--up"},
      {"--u", ""},
      {"--drx", "--dry"},
      {"--fsat", "--fast"},
      {"--afts", ""},
  };
  for (const auto& [word, expected] : cases) {
    EXPECT_EQ(suggestion_for(word), expected) << word;
  }
}

TEST(Error, ARefusedChoiceListsThePossibleValuesAndTheClosest) {
  fixture::Words words{"calc", "add", "1", "--color", "nevr"};
  vesk::cmdline::Arena arena;
  auto m = fixture::build_values(arena).try_parse(words.views);
  ASSERT_FALSE(m.has_value());
  EXPECT_EQ(m.error().kind(), ErrorKind::InvalidValue);
  EXPECT_EQ(m.error().to_string(),
            "error: invalid value 'nevr' for '--color <COLOR>': expected one of 'auto', 'always', "
            "'never'\n"
            "\n"
            "  tip: a similar value exists: 'never'\n"
            "\n"
            "Usage: calc add [OPTIONS] <A> [NOTE]\n"
            "\n"
            "For more information, try '--help'.\n");

  // Far from every word: no tip. The words themselves are in the context too.
  fixture::Words far{"calc", "add", "1", "--level=purple"};
  auto f = fixture::build_values(arena).try_parse(far.views);
  ASSERT_FALSE(f.has_value());
  EXPECT_EQ(f.error().message(),
            "invalid value 'purple' for '--level <LEVEL>': expected one of 'low', 'high'");
  EXPECT_EQ(f.error().context(),
            (std::vector<vesk::cmdline::ContextEntry>{{ContextKind::InvalidArg, "--level <LEVEL>"},
                                                      {ContextKind::InvalidValue, "purple"},
                                                      {ContextKind::ValidValues, "low"},
                                                      {ContextKind::ValidValues, "high"}}));
}

TEST(Error, CompletingKeepsTheFirstUsage) {
  vesk::cmdline::Arena arena;
  vesk::cmdline::Command root = fixture::build(arena);
  Error e(ErrorKind::MissingSubcommand, "a subcommand is required but one was not provided");
  e.complete_with(root);
  EXPECT_EQ(e.usage(), "Usage: tool [COMMAND]");
  e.complete_with(*root.find_subcommand("run"));
  EXPECT_EQ(e.usage(), "Usage: tool [COMMAND]");
}

TEST(Error, DebugStringIsOneEscapedLine) {
  Error e(ErrorKind::InvalidSubcommand, "unrecognized subcommand 'a\"b'");
  e.with_context(ContextKind::InvalidSubcommand, "a\\b\nc\x01\xff");
  e.complete_with_usage("Usage: tool [COMMAND]");
  const std::string s = e.debug_string();
  EXPECT_EQ(
      s,
      "Error { kind: InvalidSubcommand, context: [(InvalidSubcommand, \"a\\\\b\\nc\\u{1}\\xFF\")], "
      "message: \"unrecognized subcommand 'a\\\"b'\", usage: \"Usage: tool [COMMAND]\" }");

  // A real error, with the multi-line help as its message, still renders on one line.
  fixture::Words words{"tool", "--help"};
  vesk::cmdline::Arena arena;
  auto m = fixture::build(arena).try_parse(words.views);
  ASSERT_FALSE(m.has_value());
  EXPECT_EQ(m.error().debug_string().find('\n'), std::string::npos);
  EXPECT_TRUE(m.error().debug_string().starts_with(
      "Error { kind: DisplayHelp, context: [], message: \"Does"));
}

}  // namespace
