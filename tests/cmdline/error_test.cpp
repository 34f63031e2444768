// SPDX-License-Identifier: MIT
// File: tests/cmdline/error_test.cpp
//
// The one error of the engine: each kind's factory with its subject and message, and the
// two renderings of an error: what a user sees, and the one-line debug form that test
// failure messages embed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vesk/text/similar.h>
#include "alloc_counter.h"
#include "fixture.h"

namespace {

using vesk::cmdline::ContextKind;
using vesk::cmdline::Error;
using vesk::cmdline::ErrorKind;

// Every kind, from its factory: the subject it names and its one wording. The parser,
// completion, the docs writers, the checks and records all make their errors so.
TEST(Error, EachKindHasItsSubjectAndWording) {
  using vesk::cmdline::ValueFault;
  constexpr std::string_view kNames[] = {"start", "stop"};
  struct Row {
    Error error;
    ErrorKind kind;
    std::string subject;
    std::string message;
  };
  const Row rows[] = {
      // A command line.
      {Error::invalid_subcommand("lst", "list"), ErrorKind::InvalidSubcommand, "lst",
       "unrecognized subcommand 'lst'"},
      {Error::invalid_subcommand("a\x01", ""), ErrorKind::InvalidSubcommand, "a\\u{1}",
       "unrecognized subcommand 'a\\u{1}'"},
      {Error::unknown_argument("--offlin", "--offline"), ErrorKind::UnknownArgument, "--offlin",
       "unexpected argument '--offlin' found"},
      {Error::unexpected_positional("extra"), ErrorKind::UnexpectedPositional, "extra",
       "unexpected argument 'extra' found"},
      {Error::missing_required("<ID>"), ErrorKind::MissingRequiredArgument, "<ID>",
       "the following required argument was not provided: <ID>"},
      {Error::missing_subcommand("tool live", kNames), ErrorKind::MissingSubcommand, "tool live",
       "'tool live' requires a subcommand but one was not provided"},
      {Error::argument_conflict("--offline", "--all"), ErrorKind::ArgumentConflict, "--offline",
       "the argument '--offline' cannot be used with '--all'"},
      {Error::no_value("--timeout <TIMEOUT>"), ErrorKind::NoValue, "--timeout <TIMEOUT>",
       "a value is required for '--timeout <TIMEOUT>' but none was supplied"},
      {Error::unexpected_value("x", "--all"), ErrorKind::UnexpectedValue, "--all",
       "unexpected value 'x' for '--all' found; no more were expected"},
      {Error::used_twice("--all"), ErrorKind::ArgumentUsedTwice, "--all",
       "the argument '--all' cannot be used multiple times"},
      {Error::invalid_value("x", "<N>", "invalid digit found in string"), ErrorKind::InvalidValue,
       "<N>", "invalid value 'x' for '<N>': invalid digit found in string"},
      {Error::invalid_choice("nevr", "--color <COLOR>", kNames, "never"), ErrorKind::InvalidValue,
       "--color <COLOR>",
       "invalid value 'nevr' for '--color <COLOR>': expected one of 'start', 'stop'"},
      {Error::invalid_utf8_value("\xff", "<ID>"), ErrorKind::InvalidUtf8, "<ID>",
       "invalid UTF-8 was detected in '<ID>'"},
      {Error::invalid_utf8_word("-\xff"), ErrorKind::InvalidUtf8, "-\\xFF",
       "invalid UTF-8 was detected in '-\\xFF'"},
      {Error::display_help("tool live", "Usage: tool live\n"), ErrorKind::DisplayHelp, "tool live",
       "Usage: tool live\n"},
      {Error::display_version("tool", "tool 1.0\n"), ErrorKind::DisplayVersion, "tool",
       "tool 1.0\n"},
      {Error::help_on_empty("tool", "Usage: tool\n"),
       ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, "tool", "Usage: tool\n"},
      // The definitions.
      {Error::undefined_id("x", "tool run"), ErrorKind::DefinitionDefect, "x",
       "the argument id 'x' is not defined on 'tool run'"},
      {Error::wrong_value_type("n", "tool run", "U64", "Text"), ErrorKind::DefinitionDefect, "n",
       "the argument 'n' of 'tool run' holds U64 values but was taken as Text"},
      {Error::refused_when_taken("n", "7", "tool run", "too odd"), ErrorKind::DefinitionDefect, "n",
       "the value '7' of argument 'n' of 'tool run' passed its check but was refused when taken: "
       "too odd"},
      {Error::definition_defect("tool run", "duplicate argument id 'a'"),
       ErrorKind::DefinitionDefect, "tool run", "duplicate argument id 'a'"},
      {Error::out_of_memory(), ErrorKind::OutOfMemory, "", "out of memory"},
      // Completion.
      {Error::index_missing(), ErrorKind::MissingRequiredArgument, "",
       "no completion index was given"},
      {Error::index_not_a_number("x"), ErrorKind::InvalidValue, "x",
       "the completion index 'x' is not a number"},
      {Error::index_out_of_range("5", 2), ErrorKind::IndexOutOfRange, "5",
       "the completion index '5' is more than the number of words after the program's name (2)"},
      {Error::unknown_shell("TOOL_COMPLETE", "csh"), ErrorKind::InvalidValue, "csh",
       "TOOL_COMPLETE names the shell 'csh', which has no completion here (bash, zsh or fish)"},
      {Error::unsafe_script_name("a b"), ErrorKind::UnsafeName, "a b",
       "cannot write a completion script for the program name 'a b': only letters, digits and "
       "'._+-' are safe in a script"},
      {Error::not_a_variable_name("A-B"), ErrorKind::UnsafeName, "A-B",
       "'A-B' is not a shell variable name"},
      // Manual pages and the reference.
      {Error::unsafe_page_name("tool a/b"), ErrorKind::UnsafeName, "tool a/b",
       "'tool a/b' cannot be part of a page name: only letters, digits and '._+-' are, and not a "
       "leading '-'"},
      {Error::duplicate_page_name("tool-a-b"), ErrorKind::DuplicateName, "tool-a-b",
       "two commands would share the page or anchor of 'tool-a-b'"},
      // A record with no command line.
      {Error::record_undefined_command("job run"), ErrorKind::DefinitionDefect, "job run",
       "the record of 'job run' has no command line: the grammar has no such command"},
      {Error::record_undefined_field("go", "target"), ErrorKind::DefinitionDefect, "target",
       "the record of 'go' has no command line: its field 'target' has no argument of that id in "
       "the grammar"},
      {Error::record_refused_value("go", "target", ValueFault::InvalidUtf8), ErrorKind::InvalidUtf8,
       "target",
       "the record of 'go' has no command line: its field 'target' holds bytes that are not "
       "UTF-8, which the grammar refuses in a text"},
      {Error::record_refused_value("go", "out", ValueFault::EmptyPath), ErrorKind::InvalidValue,
       "out",
       "the record of 'go' has no command line: its field 'out' is an empty path, which the "
       "grammar refuses"},
      {Error::record_refused_value("go", "n", ValueFault::TooLarge), ErrorKind::InvalidValue, "n",
       "the record of 'go' has no command line: its field 'n' holds a value its argument refuses"},
      {Error::record_zero_byte("go", "target"), ErrorKind::ZeroByte, "target",
       "the record of 'go' has no command line: its field 'target' holds a zero byte, which no "
       "process argument can carry"},
      {Error::record_required_unset("go", "notes"), ErrorKind::RequiredUnset, "notes",
       "the record of 'go' has no command line: its field 'notes' has no value, while its "
       "argument is required"},
      {Error::record_positional_gap("go", "b", "a"), ErrorKind::PositionalGap, "b",
       "the record of 'go' has no command line: its field 'b' is set while the positional before "
       "it, 'a', is absent"},
      {Error::record_conflict("list", "offline", "all"), ErrorKind::ArgumentConflict, "offline",
       "the record of 'list' has no command line: its field 'offline' is set together with 'all', "
       "and the grammar refuses the two together"},
  };
  // Every kind has a row (RequiredUnset is the last kind).
  for (int k = 0; k <= static_cast<int>(ErrorKind::RequiredUnset); ++k) {
    const auto kind = static_cast<ErrorKind>(k);
    EXPECT_TRUE(std::ranges::any_of(rows, [&](const Row& r) { return r.kind == kind; }))
        << vesk::cmdline::to_string(kind);
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    EXPECT_EQ(row.error.kind(), row.kind) << row.error.debug_string();
    EXPECT_EQ(row.error.subject(), row.subject);
    EXPECT_EQ(row.error.message(), row.message);
    EXPECT_EQ(row.error.usage(), "");
    EXPECT_NE(vesk::cmdline::to_string(row.kind), "Unknown");
  }
}

// The context a factory adds: what the parser's errors always carried, and for a record
// the command path and the other field.
TEST(Error, FactoriesFillTheContext) {
  using Entries = std::vector<vesk::cmdline::ContextEntry>;
  EXPECT_EQ(Error::invalid_subcommand("lst", "list").context(),
            (Entries{{ContextKind::InvalidSubcommand, "lst"},
                     {ContextKind::SuggestedSubcommand, "list"}}));
  EXPECT_EQ(Error::argument_conflict("--offline", "--all").context(),
            (Entries{{ContextKind::InvalidArg, "--offline"}, {ContextKind::PriorArg, "--all"}}));
  EXPECT_EQ(Error::undefined_id("x", "tool").context(), (Entries{{ContextKind::InvalidArg, "x"}}));
  EXPECT_EQ(Error::record_conflict("live list", "offline", "all").context(),
            (Entries{{ContextKind::Command, "live list"}, {ContextKind::PriorArg, "all"}}));
  EXPECT_EQ(Error::record_positional_gap("go", "b", "a").context(),
            (Entries{{ContextKind::Command, "go"}, {ContextKind::PriorArg, "a"}}));
  EXPECT_EQ(Error::record_zero_byte("go", "target").context(),
            (Entries{{ContextKind::Command, "go"}}));
}

// Running out of memory is a kind of its own, made without the heap; a factory without
// memory for its texts returns it instead of throwing.
TEST(Error, OutOfMemoryIsAKindMadeWithoutTheHeap) {
  static_assert(noexcept(Error::out_of_memory()));
  // (Views made without the const char* constructor, which libc++ does not mark noexcept.)
  static_assert(noexcept(Error::unknown_argument(std::string_view(), std::string_view())));
  std::optional<Error> made;
  EXPECT_EQ(vesk::test_support::count_allocations([&] { made.emplace(Error::out_of_memory()); }),
            0u);
  EXPECT_TRUE(made->is_out_of_memory());
  EXPECT_EQ(made->kind(), ErrorKind::OutOfMemory);
  EXPECT_EQ(made->exit_code(), 2);
  // An ordinary refusal is never taken for it.
  EXPECT_FALSE(Error::invalid_value("x", "<N>", "out of memory").is_out_of_memory());

  vesk::test_support::refuse_allocations(true);
  const Error refused = Error::unknown_argument("--a-long-word-that-needs-the-heap", "");
  const auto text = Error::out_of_memory().to_string();
  vesk::test_support::refuse_allocations(false);
  EXPECT_TRUE(refused.is_out_of_memory());
  ASSERT_FALSE(text.has_value());
  EXPECT_TRUE(text.error().is_out_of_memory());
  EXPECT_EQ(Error::out_of_memory().to_string().value(),
            "error: out of memory\n\nFor more information, try '--help'.\n");
}

TEST(Error, UserTextHasMessageTipUsageAndHint) {
  fixture::Words words{"tool", "lst"};
  vesk::cmdline::Arena arena;
  auto m = fixture::build(arena).try_parse(words.views);
  ASSERT_FALSE(m.has_value());
  EXPECT_EQ(m.error().to_string().value(),
            "error: unrecognized subcommand 'lst'\n"
            "\n"
            "  tip: a similar subcommand exists: 'list'\n"
            "\n"
            "Usage: tool [COMMAND]\n"
            "\n"
            "For more information, try '--help'.\n");
  EXPECT_EQ(m.error().subject(), "lst");

  fixture::Words option{"tool", "list", "--offlin"};
  auto o = fixture::build(arena).try_parse(option.views);
  ASSERT_FALSE(o.has_value());
  EXPECT_EQ(o.error().to_string().value(),
            "error: unexpected argument '--offlin' found\n"
            "\n"
            "  tip: a similar argument exists: '--offline'\n"
            "\n"
            "Usage: tool list [OPTIONS]\n"
            "\n"
            "For more information, try '--help'.\n");
  EXPECT_EQ(o.error().subject(), "--offlin");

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
  EXPECT_EQ(d.error().to_string().value(),
            "error: unexpected argument 'lst' found\n"
            "\n"
            "Usage: tool [COMMAND]\n"
            "\n"
            "For more information, try '--help'.\n");
  EXPECT_EQ(Error(ErrorKind::MissingRequiredArgument,
                  "the following required argument was not provided: id")
                .to_string()
                .value(),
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

// A choice is often typed as its beginning: a beginning only one word has is suggested
// like a slip, and so is a slip in a beginning.
TEST(Error, AChoiceBegunIsSuggested) {
  const std::string_view words[] = {"priority", "due", "title", "tiny"};
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"prio", "priority"},                                // begins one word
      {"d", "due"},         {"tit", "title"}, {"ti", ""},  // begins two
      {"piro", "priority"},                                // a slip in the beginning
      {"pxio", "priority"}, {"tny", "tiny"},               // a slip of the whole word comes first
      {"px", ""},  // too short to tell a slip from another word
      {"xyz", ""},          {"", ""},
  };
  for (const auto& [word, expected] : cases) {
    EXPECT_EQ(vesk::text::likely_choice(word, words), expected) << word;
  }
  fixture::Words line{"calc", "add", "1", "--color", "alw"};
  vesk::cmdline::Arena arena;
  auto m = fixture::build_values(arena).try_parse(line.views);
  ASSERT_FALSE(m.has_value());
  EXPECT_NE(m.error().to_string().value().find("  tip: a similar value exists: 'always'\n"),
            std::string::npos)
      << m.error().to_string().value();
}

TEST(Error, ARefusedChoiceListsThePossibleValuesAndTheClosest) {
  fixture::Words words{"calc", "add", "1", "--color", "nevr"};
  vesk::cmdline::Arena arena;
  auto m = fixture::build_values(arena).try_parse(words.views);
  ASSERT_FALSE(m.has_value());
  EXPECT_EQ(m.error().kind(), ErrorKind::InvalidValue);
  EXPECT_EQ(m.error().to_string().value(),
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
  Error e = Error::missing_subcommand("tool", {});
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
  EXPECT_EQ(s,
            "Error { kind: InvalidSubcommand, subject: \"\", context: [(InvalidSubcommand, "
            "\"a\\\\b\\nc\\u{1}\\xFF\")], message: \"unrecognized subcommand 'a\\\"b'\", usage: "
            "\"Usage: tool [COMMAND]\" }");
  EXPECT_EQ(Error::invalid_subcommand("x\ny", "").debug_string(),
            "Error { kind: InvalidSubcommand, subject: \"x\\\\ny\", context: [(InvalidSubcommand, "
            "\"x\\\\ny\")], message: \"unrecognized subcommand 'x\\\\ny'\", usage: \"\" }");

  // A real error, with the multi-line help as its message, still renders on one line.
  fixture::Words words{"tool", "--help"};
  vesk::cmdline::Arena arena;
  auto m = fixture::build(arena).try_parse(words.views);
  ASSERT_FALSE(m.has_value());
  EXPECT_EQ(m.error().debug_string().find('\n'), std::string::npos);
  EXPECT_TRUE(m.error().debug_string().starts_with(
      "Error { kind: DisplayHelp, subject: \"tool\", context: [], message: \"Does"));
}

}  // namespace
