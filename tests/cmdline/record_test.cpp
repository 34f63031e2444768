// SPDX-License-Identifier: MIT
// File: tests/cmdline/record_test.cpp
//
// Records on a small grammar of their own: the parse into a record set (a nested set
// included), what a take refuses, the record back to its line, and the debug rendering.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include "environment.h"

namespace rec {

// Rows below build this record by position, as in `Go{"t", 10, true, {"a", "-b"}}`, so reordering
// the members breaks them or silently changes their meaning. The defaulted comparison covers every
// member, which is what lets one EXPECT_EQ check a whole round trip.
struct Go {
  std::string target;
  std::uint64_t limit = 0;
  bool quiet = false;
  std::vector<std::string> notes;
  friend bool operator==(const Go&, const Go&) = default;
};
struct Start {
  std::string id;
  friend bool operator==(const Start&, const Start&) = default;
};
// With no members, two values always compare equal; inside a variant, holding this alternative is
// the whole of the information.
struct Halt {
  friend bool operator==(const Halt&, const Halt&) = default;
};
using JobCommands = std::variant<Start, Halt>;
// The one field is itself a variant, so a set of records nests inside another: `job` selects this
// record and the next word selects the alternative within it.
struct Job {
  JobCommands command;
  friend bool operator==(const Job&, const Job&) = default;
};
using Commands = std::variant<Go, Job>;

// A record of the rarer kinds of argument: counted, negatable (on by default), a double,
// and a number with an environment variable.
struct Tune {
  // These initializers repeat the defaults the grammar declares in the test for this record (0,
  // true, 0.5, 4). A row written as `{}` relies on that to stand for "everything at its default",
  // so a change here must be made there too.
  std::uint64_t verbose = 0;
  bool progress = true;
  double ratio = 0.5;
  std::uint64_t jobs = 4;
  friend bool operator==(const Tune&, const Tune&) = default;
};

// `plan [-v...] add [--due D] [--remind R (requires due)] [--title T (required unless
// template)] [--template F]`: a root with options of its own above a subcommand.
struct Add {
  // An optional tells "not given" apart from an empty text, which a plain string could not; the
  // relations between these arguments depend on that difference.
  std::optional<std::string> due;
  std::optional<std::string> remind;
  std::optional<std::string> title;
  // Bound to the argument id "template", which is a C++ keyword and so cannot be a member name.
  std::optional<std::string> from;
  friend bool operator==(const Add&, const Add&) = default;
};
struct Plan {
  std::uint64_t verbose = 0;
  // A default-constructed record already holds an empty Add, since a variant starts on its first
  // alternative. `Plan{}` below is therefore an `add` with nothing set, not a missing subcommand.
  std::variant<Add> command;
  friend bool operator==(const Plan&, const Plan&) = default;
};

}  // namespace rec

template <>
struct vesk::cmdline::RecordTraits<rec::Add> {
  static constexpr std::string_view name = "Add";
  static constexpr std::string_view subcommand = "add";
  // The strings are argument ids and must match those given to `Arg(...)` in the grammar; the
  // member's own name plays no part, as the last pair shows.
  static constexpr auto fields =
      std::tuple{field("due", &rec::Add::due), field("remind", &rec::Add::remind),
                 field("title", &rec::Add::title), field("template", &rec::Add::from)};
};

template <>
struct vesk::cmdline::RecordTraits<rec::Plan> {
  // There is no subcommand word here because this record describes the root; its first word comes
  // from the program name passed to record_to_args.
  static constexpr std::string_view name = "Plan";
  static constexpr auto fields =
      std::tuple{field("verbose", &rec::Plan::verbose), field("command", &rec::Plan::command)};
};

template <>
struct vesk::cmdline::RecordTraits<rec::Tune> {
  static constexpr std::string_view name = "Tune";
  static constexpr auto fields =
      std::tuple{field("verbose", &rec::Tune::verbose), field("progress", &rec::Tune::progress),
                 field("ratio", &rec::Tune::ratio), field("jobs", &rec::Tune::jobs)};
};

template <>
struct vesk::cmdline::RecordTraits<rec::Go> {
  static constexpr std::string_view name = "Go";
  static constexpr std::string_view subcommand = "go";
  // This order is the one seen in the debug rendering and in the ids of record_group. It is not
  // the order of the written line, where options come before positionals: `--limit=3` precedes the
  // target.
  static constexpr auto fields =
      std::tuple{field("target", &rec::Go::target), field("limit", &rec::Go::limit),
                 field("quiet", &rec::Go::quiet), field("notes", &rec::Go::notes)};
};
template <>
struct vesk::cmdline::RecordTraits<rec::Start> {
  static constexpr std::string_view name = "Start";
  static constexpr std::string_view subcommand = "start";
  static constexpr auto fields = std::tuple{field("id", &rec::Start::id)};
};
template <>
struct vesk::cmdline::RecordTraits<rec::Halt> {
  static constexpr std::string_view name = "Halt";
  static constexpr std::string_view subcommand = "halt";
  // An empty tuple makes the debug rendering the bare name, "Halt", with no braces.
  static constexpr auto fields = std::tuple{};
};
template <>
struct vesk::cmdline::RecordTraits<rec::Job> {
  static constexpr std::string_view name = "Job";
  static constexpr std::string_view subcommand = "job";
  // "command" has no Arg of that id in the grammar: the field is a variant, so it is filled from
  // the subcommand that was used.
  static constexpr auto fields = std::tuple{field("command", &rec::Job::command)};
};

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::Command;

// `tool go <TARGET> [--limit N] [--quiet] [--] [NOTES]...`, `tool job start <ID>`,
// `tool job halt`, and `tool stray`, which no record describes. `--limit` defaults to 10
// and conflicts with `--quiet`.
Command build(vesk::cmdline::Arena& arena) {
  // The table is named as a template argument in `args<kGo>()`, which requires static storage; an
  // ordinary local array would not compile.
  static constexpr Arg kGo[] = {
      Arg("target").value_name("TARGET").required(),
      Arg("limit")
          .long_name("limit")
          .value_type<std::uint64_t>()
          .default_value("10")
          .conflicts_with("quiet"),
      Arg("quiet").long_name("quiet").action(ArgAction::SetTrue),
      Arg("notes").value_name("NOTES").action(ArgAction::Append).trailing(),
  };
  Command go(arena, "go");
  // The group's ids come from the record's traits, so they have to agree with the ids in the
  // table. Taking a record does not depend on the group: other tests here build `go` without one
  // and still read it back.
  go.group(vesk::cmdline::record_group<rec::Go>()).args<kGo>();
  Command start(arena, "start");
  // Unlike `target`, this argument is not marked required, yet `Start::id` is a plain string with
  // no way to say "absent". `tool job start` must therefore still end in MissingRequiredArgument.
  start.arg(Arg("id").value_name("ID"));
  Command halt(arena, "halt");
  Command job(arena, "job");
  job.subcommand(start).subcommand(halt);
  Command stray(arena, "stray");
  Command root(arena, "tool");
  root.subcommand(go).subcommand(job).subcommand(stray);
  return root;
}

// A failure to parse and a failure to take come back through the same error type, so callers check
// one result. The Command is a temporary, gone before the match is read, while the arena lives
// until the return. The record outlives them all because its texts are owned strings.
vesk::expected<rec::Commands, vesk::cmdline::Error> parse(std::vector<std::string_view> argv) {
  vesk::cmdline::Arena arena;
  auto m = build(arena).try_parse(argv);
  if (!m) return vesk::unexpected(std::move(m.error()));
  return vesk::cmdline::take_record<rec::Commands>(*m);
}

TEST(Record, TakesEveryShapeOfField) {
  // Here "t" fills the target and "a" starts the trailing notes, after which "-b" is one more note
  // and not an unknown option. The limit's default of 10 also stands beside `--quiet` without
  // tripping their conflict, which concerns only a limit that was given.
  const auto go = parse({"tool", "go", "t", "--quiet", "a", "-b"});
  ASSERT_TRUE(go.has_value()) << go.error().message();
  // The limit's default is a value like any other: the record does not see the difference.
  EXPECT_EQ(*go, rec::Commands(rec::Go{"t", 10, true, {"a", "-b"}}));
  const auto start = parse({"tool", "job", "start", "s1"});
  ASSERT_TRUE(start.has_value()) << start.error().message();
  EXPECT_EQ(*start, rec::Commands(rec::Job{rec::Start{"s1"}}));
  EXPECT_EQ(*parse({"tool", "job", "halt"}), rec::Commands(rec::Job{rec::Halt{}}));
}

TEST(Record, RefusalsOfATake) {
  const struct {
    std::vector<std::string_view> argv;
    vesk::cmdline::ErrorKind kind;
    std::string message;
  } rows[] = {
      // The parser's wording: each failure has one.
      {{"tool"},
       vesk::cmdline::ErrorKind::MissingSubcommand,
       "'tool' requires a subcommand but one was not provided"},
      {{"tool", "job"},
       vesk::cmdline::ErrorKind::MissingSubcommand,
       "'tool job' requires a subcommand but one was not provided"},
      {{"tool", "stray"},
       vesk::cmdline::ErrorKind::InvalidSubcommand,
       "unrecognized subcommand 'stray'"},
      {{"tool", "job", "start"},
       vesk::cmdline::ErrorKind::MissingRequiredArgument,
       "the following required argument was not provided: id"},
  };
  // An ASSERT that fails ends the whole test, leaving later rows unchecked, while a failed EXPECT
  // moves on; the trace says which row it was.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    const auto r = parse(row.argv);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind(), row.kind);
    EXPECT_EQ(r.error().message(), row.message);
  }
}

TEST(Record, BackToItsLine) {
  using Args = std::vector<std::string>;
  // In the second row the limit differs from 10 and is written, and "--" goes before the first
  // positional, so "t" follows it although only "-x" needs it. A target of "-t" brings "--" in the
  // same way. "a=b c" stays one word, since the result is a list of arguments and not a shell
  // line.
  const struct {
    rec::Commands record;
    Args args;
  } rows[] = {
      // The default limit is left out; a note that begins with '-' puts "--" first.
      {rec::Go{"t", 10, false, {}}, {"tool", "go", "t"}},
      {rec::Go{"t", 3, false, {"-x", "y"}}, {"tool", "go", "--limit=3", "--", "t", "-x", "y"}},
      {rec::Go{"-t", 10, true, {}}, {"tool", "go", "--quiet", "--", "-t"}},
      {rec::Job{rec::Start{"a=b c"}}, {"tool", "job", "start", "a=b c"}},
      {rec::Job{rec::Halt{}}, {"tool", "job", "halt"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(vesk::cmdline::record_debug_string(row.record));
    vesk::cmdline::Arena arena;
    const auto args = vesk::cmdline::record_to_args(row.record, build(arena), "tool");
    ASSERT_TRUE(args.has_value()) << args.error().message();
    EXPECT_EQ(*args, row.args);
    // These views borrow from the strings in `args`, which must stay alive and unchanged through
    // the parse.
    std::vector<std::string_view> argv(args->begin(), args->end());
    const auto back = parse(argv);
    ASSERT_TRUE(back.has_value()) << back.error().message();
    EXPECT_EQ(*back, row.record);
  }

  // The conflict row needs a limit other than the default: with 10 the option is left out, and the
  // same quiet record is accepted above. The byte 0xFF occurs in no UTF-8 text. The length 3 is
  // passed explicitly because a string built from the literal alone would stop at the zero and
  // hold just "a".
  const struct {
    rec::Commands record;
    vesk::cmdline::ErrorKind kind;
    std::string message;
  } refused[] = {
      {rec::Go{"t", 3, true, {}}, vesk::cmdline::ErrorKind::ArgumentConflict,
       "the record of 'go' has no command line: its field 'limit' is set together with 'quiet', "
       "and the grammar refuses the two together"},
      {rec::Go{"t\xff", 10, false, {}}, vesk::cmdline::ErrorKind::InvalidUtf8,
       "the record of 'go' has no command line: its field 'target' holds bytes that are not "
       "UTF-8, which the grammar refuses in a text"},
      {rec::Go{std::string("a\0b", 3), 10, false, {}}, vesk::cmdline::ErrorKind::ZeroByte,
       "the record of 'go' has no command line: its field 'target' holds a zero byte, which no "
       "process argument can carry"},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.message);
    vesk::cmdline::Arena arena;
    const auto args = vesk::cmdline::record_to_args(row.record, build(arena), "tool");
    ASSERT_FALSE(args.has_value());
    EXPECT_EQ(args.error().kind(), row.kind);
    EXPECT_EQ(args.error().message(), row.message);
  }
  // A required list left empty has no line the parser would take.
  {
    vesk::cmdline::Arena arena;
    Command root(arena, "tool");
    Command go(arena, "go");
    // Apart from `notes` being required, the record satisfies this grammar: the target is set, and
    // the limit has no default or conflict here. The refusal can thus be pinned on `notes`.
    go.arg(Arg("target").required())
        .arg(Arg("limit").long_name("limit").value_type<std::uint64_t>())
        .arg(Arg("quiet").long_name("quiet").action(ArgAction::SetTrue))
        .arg(Arg("notes").action(ArgAction::Append).trailing().required());
    root.subcommand(go);
    const auto args =
        vesk::cmdline::record_to_args(rec::Commands(rec::Go{"t", 10, false, {}}), root, "tool");
    ASSERT_FALSE(args.has_value());
    EXPECT_EQ(args.error().kind(), vesk::cmdline::ErrorKind::RequiredUnset);
    EXPECT_EQ(args.error().subject(), "notes");
    EXPECT_EQ(args.error().message(),
              "the record of 'go' has no command line: its field 'notes' has no value, while its "
              "argument is required");
  }
  // A record the tree has no argument for is refused, not written half.
  vesk::cmdline::Arena arena;
  Command bare(arena, "tool");
  Command go(arena, "go");
  bare.subcommand(go);
  const auto undefined = vesk::cmdline::record_to_args(rec::Commands(rec::Go{}), bare, "tool");
  ASSERT_FALSE(undefined.has_value());
  // None of the four fields has an argument here; the one reported is `target`, the first in the
  // traits.
  EXPECT_EQ(undefined.error().kind(), vesk::cmdline::ErrorKind::DefinitionDefect);
  EXPECT_EQ(undefined.error().message(),
            "the record of 'go' has no command line: its field 'target' has no argument of that "
            "id in the grammar");
}

// Each kind is written as the parser reads it back; a value equal to the default is left
// out, except where a variable could stand in for it.
TEST(Record, CountsNegationsDoublesAndVariablesBackToTheirLine) {
  vesk::cmdline::Arena arena;
  Command root(arena, "tune");
  root.arg(Arg("verbose").short_name('v').action(ArgAction::Count))
      .arg(Arg("progress")
               .long_name("progress")
               .action(ArgAction::SetTrue)
               .negatable()
               .default_value("true"))
      .arg(Arg("ratio").long_name("ratio").value_type<double>().range(0, 1).default_value("0.5"))
      .arg(Arg("jobs").long_name("jobs").value_type<std::uint64_t>().default_value("4").env(
          "TUNE_JOBS"));
  struct Row {
    rec::Tune record;
    std::vector<std::string> line;
  };
  // The first row holds nothing but defaults, yet `--jobs=4` is written because that argument has
  // a variable. In the second, a count of 3 becomes three "-v" words, and false against a default
  // of true becomes `--no-progress`. One third takes sixteen digits, enough to read back as the
  // identical double, which the exact comparison below demands.
  const Row rows[] = {
      {{}, {"tune", "--jobs=4"}},
      {{3, false, 0.1, 4}, {"tune", "-v", "-v", "-v", "--no-progress", "--ratio=0.1", "--jobs=4"}},
      {{0, true, 1.0 / 3, 8}, {"tune", "--ratio=0.3333333333333333", "--jobs=8"}},
  };
  for (const Row& row : rows) {
    const auto args = vesk::cmdline::record_to_args(row.record, root, "tune");
    ASSERT_TRUE(args.has_value()) << args.error().message();
    EXPECT_EQ(*args, row.line);
    // The variable cannot change what the line says.
    vesk_test::set_env("TUNE_JOBS", "99");
    std::vector<std::string_view> words(args->begin(), args->end());
    auto m = root.try_parse(words);
    // Unset before the assertions, since a failing ASSERT returns at once and would leave the
    // variable set for later tests. The value 99 appears in no row, so a variable that won over
    // the line would show as a mismatch.
    vesk_test::unset_env("TUNE_JOBS");
    ASSERT_TRUE(m.has_value()) << m.error().message();
    const auto back = vesk::cmdline::take_record<rec::Tune>(*m);
    ASSERT_TRUE(back.has_value()) << back.error().message();
    EXPECT_EQ(*back, row.record);
  }
  // Outside its range, a double has no line.
  const auto refused = vesk::cmdline::record_to_args(rec::Tune{0, true, 1.5, 4}, root, "tune");
  // The ratio 1.5 lies outside `range(0, 1)`; the other fields hold their defaults, so nothing
  // else can cause the refusal.
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().kind(), vesk::cmdline::ErrorKind::InvalidValue);
}

// A command's options come before its subcommand; a relation the parser would find
// unmet makes the record refuse a line, with the field and the other one named.
TEST(Record, RootOptionsFirstAndRelationsKept) {
  vesk::cmdline::Arena arena;
  Command root(arena, "plan");
  root.arg(Arg("verbose").short_name('v').action(ArgAction::Count));
  Command add(arena, "add");
  add.arg(Arg("due").long_name("due"))
      .arg(Arg("remind").long_name("remind").requires_arg("due"))
      .arg(Arg("title").long_name("title").required_unless("template"))
      .arg(Arg("template").long_name("template"));
  root.subcommand(add);
  // Both relations hold: `remind` has its `due`, and `title` is present, so `template` may be
  // absent. The count of 2 becomes two "-v" words ahead of "add".
  const rec::Plan good{2, rec::Add{"friday", "1h", "call", std::nullopt}};
  const auto args = vesk::cmdline::record_to_args(good, root, "plan");
  ASSERT_TRUE(args.has_value()) << args.error().message();
  EXPECT_EQ(*args, (std::vector<std::string>{"plan", "-v", "-v", "add", "--due=friday",
                                             "--remind=1h", "--title=call"}));
  std::vector<std::string_view> words(args->begin(), args->end());
  auto m = root.try_parse(words);
  ASSERT_TRUE(m.has_value()) << m.error().message();
  EXPECT_EQ(vesk::cmdline::take_record<rec::Plan>(*m), good);

  const auto no_due =
      vesk::cmdline::record_to_args(rec::Plan{0, rec::Add{{}, "1h", "call", {}}}, root, "plan");
  // The title is set in this record so that the missing `due` is the only unmet relation.
  ASSERT_FALSE(no_due.has_value());
  EXPECT_EQ(no_due.error().kind(), vesk::cmdline::ErrorKind::RequiredUnset);
  EXPECT_EQ(no_due.error().message(),
            "the record of 'add' has no command line: its field 'remind' is set without 'due', "
            "which its argument requires");
  const auto no_title = vesk::cmdline::record_to_args(rec::Plan{}, root, "plan");
  ASSERT_FALSE(no_title.has_value());
  EXPECT_EQ(no_title.error().message(),
            "the record of 'add' has no command line: its field 'title' has no value, while its "
            "argument is required unless 'template' is set, which it is not");
  // With `template` set, the title may be left out: the other side of the `required_unless`
  // relation refused just above.
  EXPECT_TRUE(
      vesk::cmdline::record_to_args(rec::Plan{0, rec::Add{{}, {}, {}, "weekly"}}, root, "plan")
          .has_value());
  // A count is written as that many words: past what a process can be given, none.
  const auto huge = vesk::cmdline::record_to_args(
      rec::Plan{std::uint64_t{1} << 40, rec::Add{{}, {}, "t", {}}}, root, "plan");
  // The count is 2 to the 40th, over a million million "-v" words, so the refusal has to come
  // without building the list. The title is set to keep the relations out of it.
  ASSERT_FALSE(huge.has_value());
  EXPECT_EQ(huge.error().kind(), vesk::cmdline::ErrorKind::InvalidValue);
}

// Where the program reads response files, a positional that begins with '@' is written
// after "--", which ends them: the record gets its own word back, not a file's.
TEST(Record, AnAtWordStaysAWordWhereResponseFilesAreRead) {
  vesk::cmdline::Arena arena;
  Command root(arena, "tool");
  root.response_files();
  Command go(arena, "go");
  go.arg(Arg("target").value_name("TARGET").required())
      .arg(Arg("limit").long_name("limit").value_type<std::uint64_t>().default_value("10"))
      .arg(Arg("quiet").long_name("quiet").action(ArgAction::SetTrue))
      .arg(Arg("notes").action(ArgAction::Append).trailing());
  root.subcommand(go);
  // All three positionals begin with '@', including a lone "@", and none begins with '-'. The "--"
  // expected below is therefore owed to the response files alone.
  const rec::Commands record = rec::Go{"@nowhere", 10, false, {"@", "@x"}};
  const auto args = vesk::cmdline::record_to_args(record, root, "tool");
  ASSERT_TRUE(args.has_value()) << args.error().message();
  EXPECT_EQ(*args, (std::vector<std::string>{"tool", "go", "--", "@nowhere", "@", "@x"}));
  std::vector<std::string_view> words(args->begin(), args->end());
  auto m = root.try_parse(words);
  ASSERT_TRUE(m.has_value()) << m.error().message();
  EXPECT_EQ(vesk::cmdline::take_record<rec::Commands>(*m), record);
}

// Quotes and newlines are escaped, and a control character appears as its code point in braces. A
// variant adds no layer of its own and shows just the record it holds, while an optional does show
// one, as Some(...) or None.
TEST(Record, DebugRenderingAndGroup) {
  EXPECT_EQ(
      vesk::cmdline::record_debug_string(rec::Commands(rec::Go{"a\"\n", 5, true, {"x", "\x01"}})),
      R"(Go { target: "a\"\n", limit: 5, quiet: true, notes: ["x", "\u{1}"] })");
  EXPECT_EQ(vesk::cmdline::record_debug_string(rec::Commands(rec::Job{rec::Halt{}})),
            "Job { command: Halt }");
  EXPECT_EQ(vesk::cmdline::record_debug_string(std::optional<rec::Go>()), "None");
  EXPECT_EQ(vesk::cmdline::record_debug_string(std::optional<std::string>("t")), R"(Some("t"))");
  // Being constexpr, this also checks that the group can be built from the traits at compile time.
  constexpr vesk::cmdline::ArgGroup group = vesk::cmdline::record_group<rec::Go>();
  EXPECT_EQ(group.id(), "Go");
  EXPECT_EQ(std::vector<std::string_view>(group.args().begin(), group.args().end()),
            (std::vector<std::string_view>{"target", "limit", "quiet", "notes"}));
  EXPECT_TRUE(group.is_multiple());
}

}  // namespace
