// SPDX-License-Identifier: MIT
// File: tests/cmdline/relations_test.cpp
//
// The relations between arguments (conflicts_with, requires_arg, required_unless, each a
// list) and the groups, seen by all three that obey them: the parse, completion and
// record_to_args. A line the parser refuses must not be offered by completion nor written
// from a record, and a written line must read back into the same record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include "environment.h"
#include "fixture.h"

namespace rel {

struct Ship {
  std::string from = "origin";
  std::optional<std::string> key;
  bool sign = false;
  bool in_place = false;
  bool to_stdout = false;
  std::optional<std::string> to;
  friend bool operator==(const Ship&, const Ship&) = default;
};

struct Mark {
  std::string level = "1";
  std::optional<std::string> key;
  bool sign = false;
  std::string mode = "fast";
  std::optional<std::string> to;
  std::string dir = ".";
  bool here = false;
  std::uint64_t verbose = 0;
  bool trace = false;
  friend bool operator==(const Mark&, const Mark&) = default;
};

struct Pack {
  bool json = false;
  bool yaml = false;
  std::optional<std::string> to;
  std::optional<std::string> cc;
  std::string level = "1";
  bool quiet = false;
  friend bool operator==(const Pack&, const Pack&) = default;
};

struct Copy {
  std::string src = "a";
  std::string dst = "b";
  bool both = false;
  friend bool operator==(const Copy&, const Copy&) = default;
};

}  // namespace rel

template <>
struct vesk::cmdline::RecordTraits<rel::Ship> {
  static constexpr std::string_view name = "Ship";
  static constexpr auto fields =
      std::tuple{field("from", &rel::Ship::from),        field("key", &rel::Ship::key),
                 field("sign", &rel::Ship::sign),        field("in-place", &rel::Ship::in_place),
                 field("stdout", &rel::Ship::to_stdout), field("to", &rel::Ship::to)};
};

template <>
struct vesk::cmdline::RecordTraits<rel::Mark> {
  static constexpr std::string_view name = "Mark";
  static constexpr auto fields =
      std::tuple{field("level", &rel::Mark::level), field("key", &rel::Mark::key),
                 field("sign", &rel::Mark::sign),   field("mode", &rel::Mark::mode),
                 field("to", &rel::Mark::to),       field("dir", &rel::Mark::dir),
                 field("here", &rel::Mark::here),   field("verbose", &rel::Mark::verbose),
                 field("trace", &rel::Mark::trace)};
};

template <>
struct vesk::cmdline::RecordTraits<rel::Pack> {
  static constexpr std::string_view name = "Pack";
  static constexpr auto fields =
      std::tuple{field("json", &rel::Pack::json),   field("yaml", &rel::Pack::yaml),
                 field("to", &rel::Pack::to),       field("cc", &rel::Pack::cc),
                 field("level", &rel::Pack::level), field("quiet", &rel::Pack::quiet)};
};

template <>
struct vesk::cmdline::RecordTraits<rel::Copy> {
  static constexpr std::string_view name = "Copy";
  static constexpr auto fields =
      std::tuple{field("src", &rel::Copy::src), field("dst", &rel::Copy::dst),
                 field("both", &rel::Copy::both)};
};

namespace {

using vesk::cmdline::Arena;
using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::ArgGroup;
using vesk::cmdline::Command;
using vesk::cmdline::ErrorKind;
using Line = std::vector<std::string>;

Arg flag(std::string_view id) {
  return Arg(id).long_name(id).action(ArgAction::SetTrue);
}
Arg option(std::string_view id, std::string_view value_name) {
  return Arg(id).long_name(id).value_name(value_name);
}

// Every relation named more than once, so that each id of a chain is seen, not only the
// last; --sign interleaves two kinds to fill all four of its relations:
//   ship [--from F=origin] [--key K] [--sign (requires from, key; conflicts with stdout,
//        in-place)] [--in-place] [--stdout (conflicts with in-place, to)]
//        [--to T (required unless in-place or stdout)] [go]
Command build_ship(Arena& arena) {
  Command root(arena, "ship");
  root.arg(option("from", "FROM").default_value("origin"))
      .arg(option("key", "KEY"))
      .arg(flag("sign")
               .requires_arg("from")
               .conflicts_with("stdout")
               .requires_arg("key")
               .conflicts_with("in-place"))
      .arg(flag("in-place"))
      .arg(flag("stdout").conflicts_with("in-place").conflicts_with("to"))
      .arg(option("to", "TO").required_unless("in-place").required_unless("stdout"))
      .subcommand(Command(arena, "go"));
  return root;
}

// Each relation beside a default, with a variable (when `env`) that gives a value from
// outside. Records are written without the variables: with one, a value equal to its
// default is always written, which would hide what the rules ask for.
//   mark [--level N=1 (requires key; MARK_LEVEL)] [--key K] [--sign (requires mode;
//        MARK_SIGN)] [--mode M=fast (MARK_MODE)] [--to T (required unless dir)]
//        [--dir D=. (MARK_DIR)] [--here (conflicts with dir)] [-v...] [--trace (requires
//        verbose)] [go]
Command build_mark(Arena& arena, bool env) {
  Command root(arena, "mark");
  Arg level = option("level", "N").default_value("1").requires_arg("key");
  Arg sign = flag("sign").requires_arg("mode");
  Arg mode = option("mode", "MODE").default_value("fast");
  Arg dir = option("dir", "DIR").default_value(".");
  if (env) {
    level.env("MARK_LEVEL");
    sign.env("MARK_SIGN");
    mode.env("MARK_MODE");
    dir.env("MARK_DIR");
  }
  root.arg(level)
      .arg(option("key", "KEY"))
      .arg(sign)
      .arg(mode)
      .arg(option("to", "TO").required_unless("dir"))
      .arg(dir)
      .arg(flag("here").conflicts_with("dir"))
      .arg(Arg("verbose").short_name('v').action(ArgAction::Count))
      .arg(flag("trace").requires_arg("verbose"))
      .subcommand(Command(arena, "go"));
  return root;
}

//   pack <--json|--yaml> <--to|--cc> [--level|--quiet]
// Format: exactly one; Recipients: at least one, --cc defaulting to "me"; Noise: at most
// one, --level defaulting to "1".
Command build_pack(Arena& arena) {
  Command root(arena, "pack");
  root.arg(flag("json"))
      .arg(flag("yaml"))
      .arg(option("to", "TO"))
      .arg(option("cc", "CC").default_value("me"))
      .arg(option("level", "N").default_value("1"))
      .arg(flag("quiet"))
      .group(ArgGroup("Format").args({"json", "yaml"}).required())
      .group(ArgGroup("Recipients").args({"to", "cc"}).multiple().required())
      .group(ArgGroup("Noise").args({"level", "quiet"}));
  return root;
}

// The variables a row sets, restored when it ends.
class Env {
 public:
  explicit Env(const std::vector<std::pair<const char*, const char*>>& vars) {
    for (const auto& [name, value] : vars) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      vesk_test::set_env(name, value);
    }
  }
  ~Env() {
    for (const auto& [name, old] : saved_) {
      if (old)
        vesk_test::set_env(name, old->c_str());
      else
        vesk_test::unset_env(name);
    }
  }
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

using Vars = std::vector<std::pair<const char*, const char*>>;

// A line (program name left out) and what the parse makes of it: the matches as
// fixture::describe shows them, or the error's message.
struct ParseRow {
  fixture::Words words;
  std::string expected;
  std::optional<ErrorKind> error = std::nullopt;  // none: the parse succeeds
  Vars env = {};
};

template <class Build>
void expect_parses(Build build, std::string_view program, const std::vector<ParseRow>& rows) {
  for (const ParseRow& row : rows) {
    std::string line(program);
    for (std::string_view w : row.words.views) line += " " + std::string(w);
    SCOPED_TRACE(line);
    const Env env(row.env);
    Arena arena;
    std::vector<std::string_view> argv{program};
    argv.insert(argv.end(), row.words.views.begin(), row.words.views.end());
    auto m = build(arena).try_parse(argv);
    if (!row.error) {
      EXPECT_EQ(m ? fixture::describe(*m) : m.error().message(), row.expected);
    } else if (m) {
      ADD_FAILURE() << "parsed: " << fixture::describe(*m);
    } else {
      EXPECT_EQ(m.error().kind(), *row.error);
      EXPECT_EQ(m.error().message(), row.expected);
    }
  }
}

// The candidates for the last word of a line, joined by blanks.
struct CompleteRow {
  fixture::Words words;
  std::string expected;
  Vars env = {};
};

template <class Build>
void expect_offers(Build build, const std::vector<CompleteRow>& rows) {
  for (const CompleteRow& row : rows) {
    std::string line;
    for (std::string_view w : row.words.views) line += "[" + std::string(w) + "]";
    SCOPED_TRACE(line);
    const Env env(row.env);
    Arena arena;
    const Command root = build(arena);
    const auto c = vesk::cmdline::complete(root, row.words.views, row.words.views.size() - 1);
    ASSERT_TRUE(c.has_value());
    std::string joined;
    for (const vesk::cmdline::Candidate& candidate : c->candidates)
      joined += (joined.empty() ? "" : " ") + std::string(candidate.word);
    EXPECT_EQ(joined, row.expected);
  }
}

// A record and its line: the line written, and the same record read back from it.
template <class R>
void expect_written(const Command& root, const R& record, const Line& line) {
  SCOPED_TRACE(vesk::cmdline::record_debug_string(record));
  const auto args = vesk::cmdline::record_to_args(record, root, line.front());
  ASSERT_TRUE(args.has_value()) << args.error().message();
  EXPECT_EQ(*args, line);
  std::vector<std::string_view> argv(args->begin(), args->end());
  auto m = root.try_parse(argv);
  ASSERT_TRUE(m.has_value()) << m.error().message();
  const auto back = vesk::cmdline::take_record<R>(*m);
  ASSERT_TRUE(back.has_value()) << back.error().message();
  EXPECT_EQ(*back, record);
}

// A record with no line: the error's kind, its subject (the field, or the group) and
// its message.
template <class R>
void expect_refused(const Command& root, const R& record, ErrorKind kind, std::string_view subject,
                    std::string_view message) {
  SCOPED_TRACE(vesk::cmdline::record_debug_string(record));
  const auto args = vesk::cmdline::record_to_args(record, root, "prog");
  ASSERT_FALSE(args.has_value()) << ::testing::PrintToString(*args);
  EXPECT_EQ(args.error().kind(), kind);
  EXPECT_EQ(args.error().subject(), subject);
  EXPECT_EQ(args.error().message(), message);
}

TEST(Relations, TheFixturesAreSound) {
  Arena arena;
  for (const Command& root :
       {build_ship(arena), build_mark(arena, false), build_mark(arena, true), build_pack(arena)}) {
    for (const vesk::cmdline::Error& e : vesk::cmdline::check_definitions(root))
      ADD_FAILURE() << e.debug_string();
  }
  // Four relations, of two kinds in turn, each read back in its place.
  const Command ship = build_ship(arena);
  const Arg* sign = ship.find_arg("sign");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->relation_count(), Arg::kMaxRelations);
  EXPECT_FALSE(sign->has_dropped_relation());
  EXPECT_EQ(std::vector<std::string_view>(sign->required_ids().begin(), sign->required_ids().end()),
            (std::vector<std::string_view>{"from", "key"}));
  EXPECT_EQ(
      std::vector<std::string_view>(sign->conflicting_ids().begin(), sign->conflicting_ids().end()),
      (std::vector<std::string_view>{"stdout", "in-place"}));
  EXPECT_TRUE(sign->required_unless_ids().empty());
}

TEST(Relations, EveryIdOfAChainIsEnforcedByTheParse) {
  expect_parses(
      build_ship, "ship",
      {
          {{"--to", "x"}, "{to=x}"},
          // Either of the ids that excuse --to will do.
          {{"--in-place"}, "{in-place=true}"},
          {{"--stdout", "go"}, "go{}"},
          {{},
           "the argument '--to <TO>' is required unless '--in-place' or '--stdout' is given",
           ErrorKind::MissingRequiredArgument},
          // Each conflict of a chain, from either side.
          {{"--in-place", "--stdout"},
           "the argument '--stdout' cannot be used with '--in-place'",
           ErrorKind::ArgumentConflict},
          {{"--to", "x", "--stdout"},
           "the argument '--stdout' cannot be used with '--to <TO>'",
           ErrorKind::ArgumentConflict},
          {{"--stdout", "--sign"},
           "the argument '--sign' cannot be used with '--stdout'",
           ErrorKind::ArgumentConflict},
          {{"--sign", "--in-place"},
           "the argument '--in-place' cannot be used with '--sign'",
           ErrorKind::ArgumentConflict},
          // Each requirement of a chain; --from holding only its default does not meet one.
          {{"--from", "f", "--key", "k", "--sign", "--to", "x"}, "{from=f key=k sign=true to=x}"},
          {{"--key", "k", "--sign", "--to", "x"},
           "the argument '--sign' cannot be used without '--from <FROM>'",
           ErrorKind::MissingRequiredArgument},
          {{"--from", "f", "--sign", "--to", "x"},
           "the argument '--sign' cannot be used without '--key <KEY>'",
           ErrorKind::MissingRequiredArgument},
      });
}

TEST(Relations, CompletionOffersOnlyWhatTheParseWouldTake) {
  expect_offers(build_ship,
                {
                    // Every conflict of a chain hides the option, in both directions.
                    {{"--stdout", "--"}, "--from --key --help"},
                    {{"--in-place", "--"}, "--from --key --to --help"},
                    {{"--to", "x", "--"}, "--from --key --sign --in-place --help"},
                    {{"--sign", "--"}, "--from --key --to --help"},
                    // Subcommands only once nothing is missing: the parser does not
                    // descend before.
                    {{""}, "help"},
                    {{"--in-place", ""}, "go help"},
                    {{"--stdout", ""}, "go help"},
                    {{"--key", "k", "--sign", "--to", "x", ""}, "help"},
                    {{"--from", "f", "--sign", "--to", "x", ""}, "help"},
                    {{"--from", "f", "--key", "k", "--sign", "--to", "x", ""}, "go help"},
                });
}

TEST(Relations, ARecordIsWrittenOnlyAsALineTheParseTakes) {
  Arena arena;
  const Command ship = build_ship(arena);
  const auto record = [](auto change) {
    rel::Ship s;
    change(s);
    return s;
  };
  expect_written(ship, record([](rel::Ship& s) { s.to = "x"; }), {"ship", "--to=x"});
  expect_written(ship, record([](rel::Ship& s) { s.in_place = true; }), {"ship", "--in-place"});
  expect_written(ship, record([](rel::Ship& s) { s.to_stdout = true; }), {"ship", "--stdout"});
  // --from equals its default, yet --sign requires it given: it is written.
  expect_written(ship, record([](rel::Ship& s) {
                   s.key = "k";
                   s.sign = true;
                   s.to = "x";
                 }),
                 {"ship", "--from=origin", "--key=k", "--sign", "--to=x"});

  expect_refused(ship, record([](rel::Ship& s) {
                   s.in_place = true;
                   s.to_stdout = true;
                 }),
                 ErrorKind::ArgumentConflict, "stdout",
                 "the record of '' has no command line: its field 'stdout' is set together with "
                 "'in-place', and the grammar refuses the two together");
  expect_refused(ship, record([](rel::Ship& s) {
                   s.to_stdout = true;
                   s.to = "x";
                 }),
                 ErrorKind::ArgumentConflict, "stdout",
                 "the record of '' has no command line: its field 'stdout' is set together with "
                 "'to', and the grammar refuses the two together");
  expect_refused(ship, record([](rel::Ship& s) {
                   s.key = "k";
                   s.sign = true;
                   s.in_place = true;
                 }),
                 ErrorKind::ArgumentConflict, "sign",
                 "the record of '' has no command line: its field 'sign' is set together with "
                 "'in-place', and the grammar refuses the two together");
  expect_refused(ship, record([](rel::Ship& s) {
                   s.sign = true;
                   s.to = "x";
                 }),
                 ErrorKind::RequiredUnset, "sign",
                 "the record of '' has no command line: its field 'sign' is set without 'key', "
                 "which its argument requires");
  expect_refused(ship, rel::Ship{}, ErrorKind::RequiredUnset, "to",
                 "the record of '' has no command line: its field 'to' has no value, while its "
                 "argument is required unless 'in-place' is set, which it is not");
}

// What a default means, in both directions: an argument holding only its default neither
// demands what it requires, nor meets another's requirement, nor excuses another; a value
// from the environment counts as given.
TEST(Relations, ADefaultIsNotGivenButAVariableIs) {
  const auto build = [](Arena& arena) { return build_mark(arena, true); };
  expect_parses(
      build, "mark",
      {
          // --level requires --key only when given.
          {{"--to", "x"}, "{to=x}"},
          {{"--to", "x", "--level", "1"},
           "the argument '--level <N>' cannot be used without '--key <KEY>'",
           ErrorKind::MissingRequiredArgument},
          {{"--to", "x"},
           "the argument '--level <N>' cannot be used without '--key <KEY>'",
           ErrorKind::MissingRequiredArgument,
           {{"MARK_LEVEL", "2"}}},
          // --mode's default does not meet --sign's requirement; its variable does.
          {{"--to", "x", "--sign"},
           "the argument '--sign' cannot be used without '--mode <MODE>'",
           ErrorKind::MissingRequiredArgument},
          {{"--to", "x", "--sign", "--mode", "fast"}, "{sign=true mode=fast to=x}"},
          {{"--to", "x", "--sign"}, "{sign=true mode=slow to=x}", {}, {{"MARK_MODE", "slow"}}},
          {{"--to", "x"},
           "the argument '--sign' cannot be used without '--mode <MODE>'",
           ErrorKind::MissingRequiredArgument,
           {{"MARK_SIGN", "yes"}}},
          // --dir's default does not excuse --to; its variable does, and never conflicts.
          {{},
           "the argument '--to <TO>' is required unless '--dir <DIR>' is given",
           ErrorKind::MissingRequiredArgument},
          {{"--dir", "."}, "{dir=.}"},
          {{}, "{dir=/srv}", {}, {{"MARK_DIR", "/srv"}}},
          {{"--here", "--to", "x"}, "{to=x here=true}", {}, {{"MARK_DIR", "/srv"}}},
          // ... but beside a typed --here, --dir takes nothing from its variable.
          {{"--here"},
           "the argument '--to <TO>' is required unless '--dir <DIR>' is given",
           ErrorKind::MissingRequiredArgument,
           {{"MARK_DIR", "/srv"}}},
          // An absent counted flag holds 0, its default.
          {{"--to", "x", "--trace"},
           "the argument '--trace' cannot be used without '-v'",
           ErrorKind::MissingRequiredArgument},
          {{"--to", "x", "-v", "--trace"}, "{to=x verbose=1 trace=true}"},
      });
  // Completion offers the subcommand exactly where the parse would descend into it.
  expect_offers(build, {
                           {{""}, "help"},
                           {{"--dir", ".", ""}, "go help"},
                           {{""}, "go help", {{"MARK_DIR", "/srv"}}},
                           // The variable of --dir is not taken beside a typed --here,
                           // by the parser nor by completion.
                           {{"--here", ""}, "help", {{"MARK_DIR", "/srv"}}},
                           {{"--to", "x", ""}, "go help"},
                           {{"--to", "x", "--level", "1", ""}, "help"},
                           {{"--to", "x", ""}, "help", {{"MARK_LEVEL", "2"}}},
                           {{"--to", "x", "--sign", ""}, "help"},
                           {{"--to", "x", "--sign", ""}, "go help", {{"MARK_MODE", "slow"}}},
                           {{"--to", "x", "--trace", ""}, "help"},
                       });
  // A record writes a value equal to its default only where a rule needs it given.
  Arena arena;
  const Command mark = build_mark(arena, false);
  const auto record = [](auto change) {
    rel::Mark m;
    change(m);
    return m;
  };
  expect_written(mark, record([](rel::Mark& m) { m.to = "x"; }), {"mark", "--to=x"});
  expect_written(mark, record([](rel::Mark& m) {
                   m.level = "2";
                   m.key = "k";
                   m.to = "x";
                 }),
                 {"mark", "--level=2", "--key=k", "--to=x"});
  expect_written(mark, record([](rel::Mark& m) {
                   m.sign = true;
                   m.to = "x";
                 }),
                 {"mark", "--sign", "--mode=fast", "--to=x"});
  expect_written(mark, rel::Mark{}, {"mark", "--dir=."});
  expect_written(mark, record([](rel::Mark& m) {
                   m.to = "x";
                   m.verbose = 1;
                   m.trace = true;
                 }),
                 {"mark", "--to=x", "-v", "--trace"});
  expect_refused(mark, record([](rel::Mark& m) {
                   m.level = "2";
                   m.to = "x";
                 }),
                 ErrorKind::RequiredUnset, "level",
                 "the record of '' has no command line: its field 'level' is set without 'key', "
                 "which its argument requires");
  // --dir would have to be typed to excuse --to, and --here refuses it typed.
  expect_refused(mark, record([](rel::Mark& m) { m.here = true; }), ErrorKind::ArgumentConflict,
                 "here",
                 "the record of '' has no command line: its field 'here' is set together with "
                 "'dir', and the grammar refuses the two together");
  // A count of 0 is no -v on the line, which --trace requires.
  expect_refused(mark, record([](rel::Mark& m) {
                   m.to = "x";
                   m.trace = true;
                 }),
                 ErrorKind::RequiredUnset, "trace",
                 "the record of '' has no command line: its field 'trace' is set without "
                 "'verbose', which its argument requires");
}

TEST(Relations, GroupsThroughARecord) {
  Arena arena;
  const Command pack = build_pack(arena);
  const auto record = [](auto change) {
    rel::Pack p;
    change(p);
    return p;
  };
  expect_written(pack, record([](rel::Pack& p) {
                   p.json = true;
                   p.to = "x";
                   p.cc = "me";
                 }),
                 {"pack", "--json", "--to=x"});
  // --cc equals its default, and the required group needs it given.
  expect_written(pack, record([](rel::Pack& p) {
                   p.yaml = true;
                   p.cc = "me";
                 }),
                 {"pack", "--yaml", "--cc=me"});
  // --level holds its default, so only --quiet of the one-of group is typed.
  expect_written(pack, record([](rel::Pack& p) {
                   p.json = true;
                   p.to = "x";
                   p.cc = "me";
                   p.quiet = true;
                 }),
                 {"pack", "--json", "--to=x", "--quiet"});

  expect_refused(pack, record([](rel::Pack& p) {
                   p.json = true;
                   p.yaml = true;
                   p.to = "x";
                 }),
                 ErrorKind::ArgumentConflict, "yaml",
                 "the record of '' has no command line: its field 'yaml' is set together with "
                 "'json', and the grammar refuses the two together");
  expect_refused(pack, record([](rel::Pack& p) {
                   p.json = true;
                   p.to = "x";
                   p.level = "2";
                   p.quiet = true;
                 }),
                 ErrorKind::ArgumentConflict, "quiet",
                 "the record of '' has no command line: its field 'quiet' is set together with "
                 "'level', and the grammar refuses the two together");
  expect_refused(pack, record([](rel::Pack& p) { p.json = true; }), ErrorKind::RequiredUnset,
                 "Recipients",
                 "the record of '' has no command line: none of the fields of its required group "
                 "'Recipients' is set");
  expect_refused(pack, record([](rel::Pack& p) { p.to = "x"; }), ErrorKind::RequiredUnset, "Format",
                 "the record of '' has no command line: none of the fields of its required group "
                 "'Format' is set");
}

// A positional that a rule needs written takes its place after the ones before it, which
// are written too even when they hold their defaults ("copy --both b" would bind "b" to
// SRC and be refused).
TEST(Relations, ARecordKeepsPositionalsInPlaceForARule) {
  Arena arena;
  Command copy(arena, "copy");
  copy.arg(Arg("src").value_name("SRC").default_value("a"))
      .arg(Arg("dst").value_name("DST").default_value("b"))
      .arg(flag("both").requires_arg("dst"));
  expect_written(copy, rel::Copy{"a", "b", true}, {"copy", "--both", "a", "b"});
  expect_written(copy, rel::Copy{"a", "b", false}, {"copy"});
}

TEST(Relations, HelpNotesWhatAnArgumentRequiresAndWhatExcusesIt) {
  Arena arena;
  const auto help = build_ship(arena).render_help();
  ASSERT_TRUE(help.has_value()) << help.error().message();
  EXPECT_EQ(*help, R"(Usage: ship [OPTIONS] [COMMAND]

Commands:
  go
  help  Print this message or the help of the given subcommand(s)

Options:
      --from <FROM>  [default: origin]
      --key <KEY>
      --sign         [requires: --from, --key]
      --in-place
      --stdout
      --to <TO>      [required unless: --in-place or --stdout]
  -h, --help         Print help
)");
}

}  // namespace
