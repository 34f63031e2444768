// SPDX-License-Identifier: MIT
// File: tests/cmdline/binding_test.cpp
//
// How words bind to arguments and subcommands, and every failure of binding with its
// kind, message and the usage of the command where it arose.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "fixture.h"

namespace {

using vesk::cmdline::ErrorKind;

using Build = vesk::cmdline::Command (*)(vesk::cmdline::Arena&);

struct BindingCase {
  std::initializer_list<std::string_view> words;
  std::string_view expected;
};

// Each line parses on the tree `build` makes, to the described result.
void expect_binds(Build build, std::span<const BindingCase> cases) {
  for (const BindingCase& c : cases) {
    fixture::Words words(c.words);
    SCOPED_TRACE(c.expected);
    vesk::cmdline::Arena arena;
    auto m = build(arena).try_parse(words.views);
    ASSERT_TRUE(m.has_value()) << m.error().debug_string();
    EXPECT_EQ(fixture::describe(*m), c.expected);
  }
}

TEST(Binding, WordsBindToTheirArguments) {
  const BindingCase cases[] = {
      // positionals in definition order; options before, between and after them
      {{"tool", "run", "a"}, "run{file=a}"},
      {{"tool", "run", "a", "slow"}, "run{file=a mode=slow}"},
      {{"tool", "run", "--timeout", "7", "a"}, "run{file=a timeout=7}"},
      {{"tool", "run", "a", "--timeout=7", "slow"}, "run{file=a mode=slow timeout=7}"},
      {{"tool", "run", "a", "--limit", "9", "--out", "x/y"}, "run{file=a limit=9 out=x/y}"},
      // short forms, clusters and an empty or "-" value
      {{"tool", "run", "a", "-m", "hi"}, "run{file=a message=hi}"},
      {{"tool", "run", "a", "-mhi"}, "run{file=a message=hi}"},
      {{"tool", "run", "a", "-m=hi"}, "run{file=a message=hi}"},
      {{"tool", "run", "a", "-vm", "hi"}, "run{file=a verbose=true message=hi}"},
      {{"tool", "run", "a", "--verbose"}, "run{file=a verbose=true}"},
      {{"tool", "run", "a", "--message="}, "run{file=a message=}"},
      {{"tool", "run", "a", "--message", "-"}, "run{file=a message=-}"},
      {{"tool", "run", "-"}, "run{file=-}"},
      // a list keeps command-line order
      {{"tool", "run", "a", "--tag", "x", "--tag=y", "--tag", "z"}, "run{file=a tag=x,y,z}"},
      // "--" ends the options
      {{"tool", "run", "--", "-a", "--b"}, "run{file=-a mode=--b}"},
      {{"tool", "run", "a", "--", "--timeout"}, "run{file=a mode=--timeout}"},
      // hidden alias reported under the canonical name; hidden command parses
      {{"tool", "go", "a"}, "run{file=a}"},
      {{"tool", "secret"}, "secret{}"},
      // nested subcommands
      {{"tool", "live", "start", "x", "--period", "5"}, "live start{id=x period=5}"},
      {{"tool", "live", "stop"}, "live stop{}"},
      // trailing list: before its first value options still parse; after it, every word is
      // a value
      {{"tool", "note", "me"}, "note{self=me}"},
      {{"tool", "note", "me", "hello", "--all", "-x", "--"},
       "note{self=me words=hello,--all,-x,--}"},
      {{"tool", "note", "me", "--", "--all", "b"}, "note{self=me words=--all,b}"},
      {{"tool", "note", "me", "help", "-h"}, "note{self=me words=help,-h}"},
  };
  expect_binds(fixture::build, cases);
}

TEST(Binding, ProgramNameIsTheLastPathComponentOfTheFirstWord) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/usr/local/bin/tool2", "Usage: tool2 run [OPTIONS] <FILE> [MODE]"},
      {"tool3", "Usage: tool3 run [OPTIONS] <FILE> [MODE]"},
      // nothing usable: fall back to the root's name rather than show an empty one
      {"", "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {"some/dir/", "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {"/", "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {"bad\xff", "Usage: bad\\xFF run [OPTIONS] <FILE> [MODE]"},
  };
  for (const auto& [argv0, usage] : cases) {
    SCOPED_TRACE(argv0);
    fixture::Words words{argv0, "run"};
    vesk::cmdline::Arena arena;
    auto m = fixture::build(arena).try_parse(words.views);
    ASSERT_FALSE(m.has_value());
    EXPECT_EQ(m.error().usage(), usage);
  }
  // No words at all: not even a program name.
  vesk::cmdline::Arena arena;
  auto m = fixture::build(arena).try_parse({});
  ASSERT_FALSE(m.has_value());
  EXPECT_EQ(m.error().kind(), ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand);
}

struct FailureCase {
  std::initializer_list<std::string_view> words;
  ErrorKind kind;
  std::string_view message;
  std::string_view usage;
};

// Each line fails on the tree `build` makes, with that error: a mistake (status 2), not
// a help or version text.
void expect_fails(Build build, std::span<const FailureCase> cases) {
  for (const FailureCase& c : cases) {
    fixture::Words words(c.words);
    SCOPED_TRACE(c.message);
    vesk::cmdline::Arena arena;
    auto m = build(arena).try_parse(words.views);
    ASSERT_FALSE(m.has_value());
    EXPECT_EQ(m.error().kind(), c.kind) << m.error().debug_string();
    EXPECT_EQ(m.error().message(), c.message);
    EXPECT_EQ(m.error().usage(), c.usage);
    EXPECT_FALSE(m.error().is_display());
    EXPECT_EQ(m.error().exit_code(), 2);
  }
}

TEST(Binding, FailuresNameTheOffendingWordAndTheCommand) {
  const FailureCase cases[] = {
      {{"tool", "foobar"},
       ErrorKind::InvalidSubcommand,
       "unrecognized subcommand 'foobar'",
       "Usage: tool [COMMAND]"},
      {{"tool", "live", "foobar"},
       ErrorKind::InvalidSubcommand,
       "unrecognized subcommand 'foobar'",
       "Usage: tool live <COMMAND>"},
      {{"tool", "help", "nothing"},
       ErrorKind::InvalidSubcommand,
       "unrecognized subcommand 'nothing'",
       "Usage: tool [COMMAND]"},
      {{"tool", "--here"},
       ErrorKind::UnknownArgument,
       "unexpected argument '--here' found",
       "Usage: tool [COMMAND]"},
      {{"tool", "list", "-x"},
       ErrorKind::UnknownArgument,
       "unexpected argument '-x' found",
       "Usage: tool list [OPTIONS]"},
      {{"tool", "list", "--all=1", "--bogus=2"},
       ErrorKind::UnexpectedValue,
       "unexpected value '1' for '--all' found; no more were expected",
       "Usage: tool list [OPTIONS]"},
      {{"tool", "run", "a", "--bogus=2"},
       ErrorKind::UnknownArgument,
       "unexpected argument '--bogus' found",
       "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {{"tool", "run", "-V"},
       ErrorKind::UnknownArgument,
       "unexpected argument '-V' found",
       "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {{"tool", "note", "--x"},
       ErrorKind::UnknownArgument,
       "unexpected argument '--x' found",
       "Usage: tool note <SELF> [WORDS]..."},
      {{"tool", "list", "extra"},
       ErrorKind::UnexpectedPositional,
       "unexpected argument 'extra' found",
       "Usage: tool list [OPTIONS]"},
      {{"tool", "run", "a", "b", "c"},
       ErrorKind::UnexpectedPositional,
       "unexpected argument 'c' found",
       "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {{"tool", "run"},
       ErrorKind::MissingRequiredArgument,
       "the following required argument was not provided: <FILE>",
       "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {{"tool", "live", "start", "--period", "1"},
       ErrorKind::MissingRequiredArgument,
       "the following required argument was not provided: <ID>",
       "Usage: tool live start [OPTIONS] <ID>"},
      // after "--" a word is a value, never a subcommand (nor "help"), however well it
      // names one; a command without positionals has nowhere to put it
      {{"tool", "--", "run", "a"},
       ErrorKind::UnexpectedPositional,
       "unexpected argument 'run' found",
       "Usage: tool [COMMAND]"},
      {{"tool", "--", "help"},
       ErrorKind::UnexpectedPositional,
       "unexpected argument 'help' found",
       "Usage: tool [COMMAND]"},
      {{"tool", "live", "--", "start", "x"},
       ErrorKind::UnexpectedPositional,
       "unexpected argument 'start' found",
       "Usage: tool live <COMMAND>"},
      {{"tool", "live", "--"},
       ErrorKind::MissingSubcommand,
       "'tool live' requires a subcommand but one was not provided",
       "Usage: tool live <COMMAND>"},
      {{"tool", "list", "--all", "--offline"},
       ErrorKind::ArgumentConflict,
       "the argument '--offline' cannot be used with '--all'",
       "Usage: tool list [OPTIONS]"},
      {{"tool", "list", "--offline", "--here", "--all"},
       ErrorKind::ArgumentConflict,
       "the argument '--all' cannot be used with '--offline'",
       "Usage: tool list [OPTIONS]"},
      {{"tool", "run", "a", "--timeout"},
       ErrorKind::NoValue,
       "a value is required for '--timeout <TIMEOUT>' but none was supplied",
       "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      // a word that begins with '-' is never an option's value
      {{"tool", "run", "a", "--timeout", "-1"},
       ErrorKind::NoValue,
       "a value is required for '--timeout <TIMEOUT>' but none was supplied",
       "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {{"tool", "run", "a", "-m", "--", "x"},
       ErrorKind::NoValue,
       "a value is required for '--message <MESSAGE>' but none was supplied",
       "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {{"tool", "run", "a", "-vv"},
       ErrorKind::ArgumentUsedTwice,
       "the argument '--verbose' cannot be used multiple times",
       "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {{"tool", "run", "a", "-v=yes"},
       ErrorKind::UnexpectedValue,
       "unexpected value 'yes' for '--verbose' found; no more were expected",
       "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {{"tool", "list", "--all", "--all"},
       ErrorKind::ArgumentUsedTwice,
       "the argument '--all' cannot be used multiple times",
       "Usage: tool list [OPTIONS]"},
      {{"tool", "run", "a", "--timeout", "1", "--timeout=2"},
       ErrorKind::ArgumentUsedTwice,
       "the argument '--timeout <TIMEOUT>' cannot be used multiple times",
       "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {{"tool", "run", "a", "--timeout", "abc"},
       ErrorKind::InvalidValue,
       "invalid value 'abc' for '--timeout <TIMEOUT>': invalid digit found in string",
       "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {{"tool", "live", "start", "x", "--period", "18446744073709551616"},
       ErrorKind::InvalidValue,
       "invalid value '18446744073709551616' for '--period <PERIOD>': number too large to fit in "
       "target type",
       "Usage: tool live start [OPTIONS] <ID>"},
      // bytes that are not UTF-8 are reported, and never echoed raw
      {{"tool", "run", "a\xff"},
       ErrorKind::InvalidUtf8,
       "invalid UTF-8 was detected in '<FILE>'",
       "Usage: tool run [OPTIONS] <FILE> [MODE]"},
      {{"tool", "r\xffn"},
       ErrorKind::InvalidUtf8,
       "invalid UTF-8 was detected in 'r\\xFFn'",
       "Usage: tool [COMMAND]"},
      {{"tool", "list", "--\xc0"},
       ErrorKind::InvalidUtf8,
       "invalid UTF-8 was detected in '--\\xC0'",
       "Usage: tool list [OPTIONS]"},
      {{"tool", "list", "\x1b[2J"},
       ErrorKind::UnexpectedPositional,
       "unexpected argument '\\u{1B}[2J' found",
       "Usage: tool list [OPTIONS]"},
      // A zero byte names no short option (it is what an argument without one holds).
      {{"tool", "run", std::string_view("-\0", 2), "x"},
       ErrorKind::UnknownArgument,
       "unexpected argument '-\\u{0}' found",
       "Usage: tool run [OPTIONS] <FILE> [MODE]"},
  };
  expect_fails(fixture::build, cases);
}

TEST(Binding, HelpAndVersionRequestsAreDisplayErrors) {
  struct Case {
    std::initializer_list<std::string_view> words;
    ErrorKind kind;
    std::string_view text_starts_with;
  };
  const Case cases[] = {
      {{"tool"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, "Does things with files\n"},
      {{"tool", "-h"}, ErrorKind::DisplayHelp, "Does things with files\n"},
      {{"tool", "--help"}, ErrorKind::DisplayHelp, "Does things with files\n"},
      {{"tool", "help"}, ErrorKind::DisplayHelp, "Does things with files\n"},
      {{"tool", "help", "help"}, ErrorKind::DisplayHelp, "Does things with files\n"},
      {{"tool", "help", "go"}, ErrorKind::DisplayHelp, "Run a file\n"},
      {{"tool", "help", "live", "start"}, ErrorKind::DisplayHelp, "Start one\n"},
      {{"tool", "live"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, "Live things\n"},
      {{"tool", "live", "help", "stop"}, ErrorKind::DisplayHelp, "Stop one\n"},
      {{"tool", "run", "a", "-vh"}, ErrorKind::DisplayHelp, "Run a file\n"},
      {{"tool", "live", "start", "--help"}, ErrorKind::DisplayHelp, "Start one\n"},
      {{"tool", "-V"}, ErrorKind::DisplayVersion, "tool 2.3.4\n"},
      {{"/opt/bin/tool9", "--version"}, ErrorKind::DisplayVersion, "tool9 2.3.4\n"},
  };
  for (const Case& c : cases) {
    fixture::Words words(c.words);
    SCOPED_TRACE(c.text_starts_with);
    vesk::cmdline::Arena arena;
    auto m = fixture::build(arena).try_parse(words.views);
    ASSERT_FALSE(m.has_value());
    EXPECT_EQ(m.error().kind(), c.kind);
    EXPECT_TRUE(m.error().message().starts_with(c.text_starts_with)) << m.error().message();
    // Each shows its text as is; help on empty is a failure all the same.
    const bool display = c.kind != ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand;
    EXPECT_EQ(m.error().is_display(), display);
    EXPECT_EQ(m.error().exit_code(), display ? 0 : 2);
    EXPECT_EQ(m.error().to_string().value(), m.error().message());
  }
}

// "-5" is a value only where an I64 value is expected next, and a short option named
// by its digit keeps it; everywhere else it stays an option word, as before.
TEST(Binding, NegativeNumbersAreValuesOnlyWhereAnI64IsExpected) {
  const BindingCase bound[] = {
      {{"calc", "add", "-5"}, "add{a=-5}"},
      {{"calc", "add", "-9223372036854775808", "-"}, "add{a=-9223372036854775808 note=-}"},
      {{"calc", "add", "--offset", "-5", "3"}, "add{a=3 offset=-5}"},
      {{"calc", "add", "--offset=-5", "-3"}, "add{a=-3 offset=-5}"},
      {{"calc", "add", "-o", "-5", "3"}, "add{a=3 offset=-5}"},
      {{"calc", "add", "-o-5", "3"}, "add{a=3 offset=-5}"},
      {{"calc", "add", "1", "--", "-5"}, "add{a=1 note=-5}"},
      {{"calc", "add", "1", "--color", "never", "--level=low"}, "add{a=1 color=never level=low}"},
      {{"calc", "five", "-5", "1"}, "five{a=1 five=true}"},
      {{"calc", "five", "--offset=-5", "1"}, "five{a=1 offset=-5}"},
      {{"calc", "sum", "-1", "-2", "3"}, "sum{n=-1,-2,3}"},
  };
  expect_binds(fixture::build_values, bound);

  const FailureCase refused[] = {
      // the next positional is text: "-5" is an option word there
      {{"calc", "add", "1", "-5"},
       ErrorKind::UnknownArgument,
       "unexpected argument '-5' found",
       "Usage: calc add [OPTIONS] <A> [NOTE]"},
      // a U64 option never takes a word beginning with '-'
      {{"calc", "add", "1", "--step", "-5"},
       ErrorKind::NoValue,
       "a value is required for '--step <STEP>' but none was supplied",
       "Usage: calc add [OPTIONS] <A> [NOTE]"},
      // '-' and a letter is an option word also after an I64 option
      {{"calc", "add", "1", "--offset", "-x"},
       ErrorKind::NoValue,
       "a value is required for '--offset <OFFSET>' but none was supplied",
       "Usage: calc add [OPTIONS] <A> [NOTE]"},
      // '-' and a digit is taken, then refused as a number
      {{"calc", "add", "1", "--offset", "-5x"},
       ErrorKind::InvalidValue,
       "invalid value '-5x' for '--offset <OFFSET>': invalid digit found in string",
       "Usage: calc add [OPTIONS] <A> [NOTE]"},
      {{"calc", "add", "-9223372036854775809"},
       ErrorKind::InvalidValue,
       "invalid value '-9223372036854775809' for '<A>': number too small to fit in target type",
       "Usage: calc add [OPTIONS] <A> [NOTE]"},
      // the short option '-5' wins over the number
      {{"calc", "five", "1", "--offset", "-5"},
       ErrorKind::NoValue,
       "a value is required for '--offset <OFFSET>' but none was supplied",
       "Usage: calc five [OPTIONS] <A>"},
      {{"calc", "five", "-50"},
       ErrorKind::UnknownArgument,
       "unexpected argument '-0' found",
       "Usage: calc five [OPTIONS] <A>"},
  };
  expect_fails(fixture::build_values, refused);
}

}  // namespace
