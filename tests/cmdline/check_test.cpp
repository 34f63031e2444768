// SPDX-License-Identifier: MIT
// File: tests/cmdline/check_test.cpp
//
// The definition checks: a sound tree has no defect, and each broken tree reports its
// defect (a DefinitionDefect error) with the path of the command that holds it as the
// subject.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::ArgGroup;
using vesk::cmdline::Command;
using vesk::cmdline::ErrorKind;

// A defect as the tests write it: the command's path (the error's subject) and the message.
struct Defect {
  // The names from the root down to the command, joined by blanks: a defect in "deep" under "mid"
  // under "app" has the path "app mid deep".
  std::string command_path;
  std::string message;
  // Compares both fields, so a vector of defects matches only when path, wording, number and order
  // all agree.
  friend bool operator==(const Defect&, const Defect&) = default;
  // Found by GoogleTest when a comparison fails, so the report reads "app sub: duplicate argument
  // id 'a'" instead of a dump of bytes.
  friend std::ostream& operator<<(std::ostream& out, const Defect& d) {
    return out << d.command_path << ": " << d.message;
  }
};

// The defects check_definitions reports for `root`, each of kind DefinitionDefect.
std::vector<Defect> check(const Command& root) {
  std::vector<Defect> out;
  for (const vesk::cmdline::Error& e : vesk::cmdline::check_definitions(root)) {
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a vector. A wrong kind fails the test, yet the defect still joins
    // the list.
    EXPECT_EQ(e.kind(), ErrorKind::DefinitionDefect) << e.debug_string();
    out.push_back({e.subject(), e.message()});
  }
  return out;
}

// Two separate roots share one arena here. Comparing with an empty vector, rather than asking for
// emptiness, makes a failure print the defects found.
TEST(CheckDefinitions, TheFixturesAreSound) {
  vesk::cmdline::Arena arena;
  EXPECT_EQ(check(fixture::build(arena)), std::vector<Defect>{});
  EXPECT_EQ(check(fixture::build_values(arena)), std::vector<Defect>{});
}

// A flag that is sound by itself, so a row adds just the one fault it is about. The long name
// starts as the id, and a later call replaces it: flag("b").long_name("a") has id "b" but answers
// to --a, which gives a clash of long names without a clash of ids.
Arg flag(std::string_view id) {
  return Arg(id).long_name(id).action(ArgAction::SetTrue).value_type<bool>();
}

// One row of the table below: how to break a command, and the single defect that must come of it.
struct Case {
  // Put in the trace of each failure, since the rows share the same assertion line.
  std::string_view name;
  // Adds the defect to `cmd`, a child "sub" of the root "app".
  std::function<void(Command& cmd)> defect;
  // The whole result, not one entry among several: a row whose tree has a second defect fails.
  Defect expected;
};

// Each row breaks "sub" in a tree of its own and checks from the root "app", which is why the
// expected path is "app sub" throughout. A new row must define every other id it mentions, or an
// unknown id is reported beside the defect it means to show.
TEST(CheckDefinitions, EachDefectIsReportedWithItsCommand) {
  const Case cases[] = {
      {"duplicate subcommand name",
       [](Command& c) {
         // Two distinct commands that share a name, not one command added twice; that second case
         // is the last row and has another message.
         c.subcommand(Command(c.arena(), "x")).subcommand(Command(c.arena(), "x"));
       },
       {"app sub", "duplicate subcommand name 'x'"}},
      {"alias equal to a sibling's name",
       [](Command& c) {
         c.subcommand(Command(c.arena(), "x")).subcommand(Command(c.arena(), "y").alias("x"));
       },
       {"app sub", "duplicate subcommand alias 'x'"}},
      {"subcommand named like the built-in help",
       [](Command& c) { c.subcommand(Command(c.arena(), "help")); },
       {"app sub", "duplicate subcommand name 'help'"}},
      {"duplicate id",
       [](Command& c) { c.arg(Arg("a")).arg(Arg("a")); },
       {"app sub", "duplicate argument id 'a'"}},
      {"duplicate long name",
       [](Command& c) { c.arg(flag("a")).arg(flag("b").long_name("a")); },
       {"app sub", "duplicate long name '--a'"}},
      {"long name of the built-in help",
       [](Command& c) { c.arg(flag("help")); },
       {"app sub", "duplicate long name '--help'"}},
      {"short name of the built-in version",
       [](Command& c) { c.version("1").arg(flag("v").short_name('V')); },
       {"app sub", "duplicate short name '-V'"}},
      {"duplicate short name",
       [](Command& c) { c.arg(flag("a").short_name('x')).arg(flag("b").short_name('x')); },
       {"app sub", "duplicate short name '-x'"}},
      {"required after optional positional",
       [](Command& c) { c.arg(Arg("a")).arg(Arg("b").required()); },
       {"app sub", "required positional 'b' follows optional positional 'a'"}},
      {"list before another positional",
       [](Command& c) { c.arg(Arg("a").action(ArgAction::Append).trailing()).arg(Arg("b")); },
       {"app sub", "positional list 'a' is not the last positional"}},
      {"trailing that keeps one value",
       [](Command& c) { c.arg(Arg("a").trailing()); },
       {"app sub", "trailing positional 'a' does not append its values"}},
      {"flag that is not Bool",
       [](Command& c) {
         // The order matters: SetTrue makes the type Bool, then value_type replaces it with Text.
         // The other way round SetTrue would win and there would be no defect to find.
         c.arg(Arg("a").long_name("a").action(ArgAction::SetTrue).value_type<std::string_view>());
       },
       {"app sub", "flag 'a' has value type Text (flags hold Bool)"}},
      {"Bool that is not a flag",
       [](Command& c) { c.arg(Arg("a").long_name("a").value_type<bool>()); },
       {"app sub", "argument 'a' has value type Bool but is not a flag"}},
      {"default on a required argument",
       [](Command& c) { c.arg(Arg("a").required().default_value("x")); },
       {"app sub", "required argument 'a' has a default"}},
      {"default its type rejects",
       [](Command& c) {
         // The largest 32-bit unsigned value is 4294967295, so 5000000000 is well-formed as a
         // number and fails for its size alone.
         c.arg(Arg("n").long_name("n").value_type<std::uint32_t>().default_value("5000000000"));
       },
       {"app sub",
        "default '5000000000' of argument 'n' is rejected by its value type: number too large to "
        "fit in target type"}},
      {"choice whose default is not a possible value",
       [](Command& c) {
         c.arg(Arg("c").long_name("c").possible_values(fixture::kLevels).default_value("medium"));
       },
       {"app sub", "default 'medium' of argument 'c' is not one of its possible values"}},
      {"possible value its type rejects",
       [](Command& c) {
         // Static because the check runs after this lambda has returned, and the table must still
         // exist then. "1" and "2" parse as U32, so "many" is the one word reported.
         static constexpr std::string_view kCounts[] = {"1", "2", "many"};
         c.arg(Arg("n").long_name("n").value_type<std::uint32_t>().possible_values(kCounts));
       },
       {"app sub",
        "possible value 'many' of argument 'n' is rejected by its value type: invalid digit found "
        "in string"}},
      {"I64 default out of range",
       [](Command& c) {
         // One below the smallest 64-bit value, -9223372036854775808. As text it can be written
         // down; as an integer it would not fit the type.
         c.arg(Arg("n").long_name("n").value_type<std::int64_t>().default_value(
             "-9223372036854775809"));
       },
       {"app sub",
        "default '-9223372036854775809' of argument 'n' is rejected by its value type: number too "
        "small to fit in target type"}},
      {"conflict with an unknown id",
       [](Command& c) { c.arg(flag("a").conflicts_with("b")); },
       {"app sub", "argument 'a' conflicts with unknown id 'b'"}},
      {"group member that is not defined",
       [](Command& c) {
         // "a" is defined and "z" is not, so the message must name the second member rather than
         // the group's first.
         c.arg(Arg("a")).group(ArgGroup("G").args({"a", "z"}));
       },
       {"app sub", "group 'G' names unknown id 'z'"}},
      {"required group without members",
       [](Command& c) { c.group(ArgGroup("G").required()); },
       {"app sub", "required group 'G' has no members"}},
      {"one-of group with a required member",
       [](Command& c) {
         // With "a" required on every line, "b" could never be given without breaking the group's
         // limit of one.
         c.arg(Arg("a").long_name("a").required())
             .arg(flag("b"))
             .group(ArgGroup("G").args({"a", "b"}));
       },
       {"app sub", "group 'G' allows one member but its member 'a' is required"}},
      {"subcommand added to itself",
       [](Command& c) { c.subcommand(c); },
       {"app sub", "subcommand 'sub' was not added: it is the command itself"}},
      {"negatable option",
       [](Command& c) { c.arg(Arg("a").long_name("a").negatable()); },
       {"app sub", "negatable argument 'a' is not a flag (ArgAction::SetTrue)"}},
      {"negatable flag without a long name",
       [](Command& c) { c.arg(Arg("a").short_name('a').action(ArgAction::SetTrue).negatable()); },
       {"app sub", "negatable flag 'a' has no long name to negate"}},
      {"negation taken by another option",
       [](Command& c) { c.arg(flag("color").negatable()).arg(flag("no-color")); },
       {"app sub",
        "negatable flag 'color' would take the long name '--no-color' of argument 'no-color'"}},
      {"negatable flag on by a word that is no bool",
       [](Command& c) { c.arg(flag("color").negatable().default_value("yes")); },
       {"app sub", "default 'yes' of negatable flag 'color' is neither 'true' nor 'false'"}},
      {"counted flag of another type",
       [](Command& c) {
         // The type is set after the action, so U32 stands in place of the U64 that a counter
         // holds.
         c.arg(Arg("v").short_name('v').action(ArgAction::Count).value_type<std::uint32_t>());
       },
       {"app sub", "counted flag 'v' has value type U32 (counted flags hold U64)"}},
      {"flag without a name",
       [](Command& c) { c.arg(Arg("v").action(ArgAction::Count)); },
       {"app sub", "flag 'v' has neither a long nor a short name"}},
      {"range on a text",
       [](Command& c) { c.arg(Arg("a").long_name("a").range(1, 2)); },
       {"app sub", "argument 'a' has a range but its value type Text is not a number"}},
      {"empty range",
       [](Command& c) { c.arg(Arg("a").long_name("a").value_type<std::uint64_t>().range(5, 1)); },
       {"app sub", "range 5 to 1 of argument 'a' is empty"}},
      {"range beyond its type",
       [](Command& c) { c.arg(Arg("a").long_name("a").value_type<std::uint32_t>().range(-1, 9)); },
       {"app sub", "range -1 to 9 of argument 'a' goes beyond its value type U32"}},
      {"range that a float bound takes past a 32-bit type",
       [](Command& c) { c.arg(Arg("a").long_name("a").value_type<std::uint32_t>().range(0, 5e9)); },
       {"app sub", "range 0 to 5000000000 of argument 'a' goes beyond its value type U32"}},
      {"default outside the range",
       [](Command& c) {
         // "2" is a good double, so the value type accepts it and the range alone turns it down.
         c.arg(Arg("a").long_name("a").value_type<double>().range(0.5, 1.5).default_value("2"));
       },
       {"app sub", "default '2' of argument 'a' is not in its range 0.5 to 1.5"}},
      {"variable a shell cannot set",
       [](Command& c) { c.arg(Arg("a").long_name("a").env("TODO-LIMIT")); },
       {"app sub", "environment variable 'TODO-LIMIT' of argument 'a' is not a variable name"}},
      {"requirement of an unknown id",
       [](Command& c) { c.arg(Arg("a").long_name("a").requires_arg("b")); },
       {"app sub", "argument 'a' requires unknown id 'b'"}},
      {"required unless itself",
       [](Command& c) { c.arg(Arg("a").long_name("a").required_unless("a")); },
       {"app sub", "argument 'a' is required unless itself"}},
      {"required and required unless",
       [](Command& c) {
         // "b" is defined, which leaves the contradiction as the sole defect: an argument that is
         // required regardless cannot be excused by another.
         c.arg(Arg("a").long_name("a").required().required_unless("b"))
             .arg(Arg("b").long_name("b"));
       },
       {"app sub", "argument 'a' is required and also required unless 'b' is given"}},
      {"requires what it conflicts with",
       [](Command& c) {
         // Both relations name a defined id, so each is sound alone and only the pair is at fault.
         c.arg(Arg("a").long_name("a").requires_arg("b").conflicts_with("b"))
             .arg(Arg("b").long_name("b"));
       },
       {"app sub", "argument 'a' both requires and conflicts with 'b'"}},
      {"conflicts with what it requires, later in its chain",
       [](Command& c) {
         // The clashing relations are the first and the third, with "c" between them, so comparing
         // neighbours would not find the clash.
         c.arg(Arg("a").long_name("a").conflicts_with("b").requires_arg("c").requires_arg("b"))
             .arg(Arg("b").long_name("b"))
             .arg(Arg("c").long_name("c"));
       },
       {"app sub", "argument 'a' both requires and conflicts with 'b'"}},
      {"unknown id after a known one",
       [](Command& c) { c.arg(flag("a").conflicts_with("b").conflicts_with("z")).arg(flag("b")); },
       {"app sub", "argument 'a' conflicts with unknown id 'z'"}},
      {"requirement named twice",
       [](Command& c) {
         // The repeated "b" is split by "c", so the duplicate has to be looked for in the whole
         // list of relations.
         c.arg(Arg("a").long_name("a").requires_arg("b").requires_arg("c").requires_arg("b"))
             .arg(Arg("b").long_name("b"))
             .arg(Arg("c").long_name("c"));
       },
       {"app sub", "argument 'a' requires 'b' twice"}},
      {"conflict named twice",
       [](Command& c) { c.arg(flag("a").conflicts_with("b").conflicts_with("b")).arg(flag("b")); },
       {"app sub", "argument 'a' conflicts with 'b' twice"}},
      {"excuse named twice",
       [](Command& c) {
         c.arg(Arg("a").long_name("a").required_unless("b").required_unless("b")).arg(flag("b"));
       },
       {"app sub", "argument 'a' is required unless 'b' twice"}},
      {"a fifth relation",
       [](Command& c) {
         // Conflicts and requirements count towards one limit: b, c, d and e fill the four places
         // and "f" is the fifth. All five ids are defined below, so no unknown id is reported as
         // well.
         c.arg(flag("a")
                   .conflicts_with("b")
                   .conflicts_with("c")
                   .requires_arg("d")
                   .requires_arg("e")
                   .conflicts_with("f"))
             .arg(flag("b"))
             .arg(flag("c"))
             .arg(flag("d"))
             .arg(flag("e"))
             .arg(flag("f"));
       },
       {"app sub", "argument 'a' names more than 4 relations (use a group for a larger set)"}},
      {"subcommand that already has a parent",
       [](Command& c) {
         // Kept in a variable because the same command is offered to two parents.
         Command x(c.arena(), "x");
         // The argument is built before the outer call runs, so "other" already holds "x" when the
         // last call offers it to "sub". The refusal is reported at "sub", which asked for it, and
         // not at "other".
         c.subcommand(Command(c.arena(), "other").subcommand(x)).subcommand(x);
       },
       {"app sub", "subcommand 'x' was not added: it already has a parent"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new arena per row keeps one row's commands out of the next, and it is declared first so
    // that it outlives the handles to them.
    vesk::cmdline::Arena arena;
    Command root(arena, "app");
    Command sub(arena, "sub");
    // Runs while "sub" has no parent yet, so the row that adds "sub" to itself cannot be refused
    // for being attached already.
    c.defect(sub);
    root.subcommand(sub);
    EXPECT_EQ(check(root), std::vector<Defect>{c.expected});
  }
}

// A refused child is not attached, so the tree stays a tree; the refusal is a defect.
TEST(CheckDefinitions, AnAncestorAddedAsASubcommandIsReportedNotAttached) {
  vesk::cmdline::Arena arena;
  Command root(arena, "app");
  Command leaf(arena, "leaf");
  // "leaf" goes under "mid" before "mid" goes under the root. The variable still refers to the
  // attached command afterwards, which the next step relies on.
  root.subcommand(Command(arena, "mid").subcommand(leaf));
  // The root has no parent, so the rule against a second parent does not apply; it is refused as
  // an ancestor, two levels up from "leaf".
  leaf.subcommand(root);
  // Both ends of the link are looked at, here the child list and next the root's parent, since
  // half a link would already break the tree.
  EXPECT_EQ(leaf.subcommand_count(), 0U);
  EXPECT_FALSE(root.parent().has_value());
  EXPECT_EQ(
      check(root),
      (std::vector<Defect>{
          {"app mid leaf", "subcommand 'app' was not added: it is an ancestor of the command"}}));
}

// SetTrue gives the argument its bool type: nothing else needs saying.
TEST(CheckDefinitions, AFlagHoldsABoolWithoutSayingSo) {
  // Value kinds are compared by address, so this asks for the very same kind object, and at
  // compile time.
  static_assert(&Arg("f").action(ArgAction::SetTrue).value_kind() ==
                vesk::cmdline::kind_for<bool>());
  // A type named earlier gives way as well: the action comes last and replaces U64 with Bool.
  static_assert(&Arg("f").value_type<std::uint64_t>().action(ArgAction::SetTrue).value_kind() ==
                vesk::cmdline::kind_for<bool>());
  vesk::cmdline::Arena arena;
  Command root(arena, "app");
  root.arg(Arg("f").long_name("f").action(ArgAction::SetTrue));
  EXPECT_EQ(check(root), std::vector<Defect>{});
  const std::string_view words[] = {"app", "--f"};
  auto m = root.try_parse(words);
  ASSERT_TRUE(m.has_value());
  // Two layers: the outer result says whether the take itself worked, the inner optional whether
  // there was a value. Hence the check on the outer one before it is read.
  const auto f = m->take_one<bool>("f");
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(*f, std::optional<bool>(true));
}

// One defect sits at the root and one two levels down, with a sound command between them, so the
// walk must neither stop at the first defect nor at a level that has none. The comparison is
// ordered: the root's defect comes before its descendant's.
TEST(CheckDefinitions, EveryDefectOfATreeIsReported) {
  vesk::cmdline::Arena arena;
  Command root(arena, "app");
  root.arg(Arg("a")).arg(Arg("a"));
  Command deep(arena, "deep");
  deep.arg(flag("f").conflicts_with("nope"));
  root.subcommand(Command(arena, "mid").subcommand(deep));
  EXPECT_EQ(check(root), (std::vector<Defect>{
                             {"app", "duplicate argument id 'a'"},
                             {"app mid deep", "argument 'f' conflicts with unknown id 'nope'"}}));
}

}  // namespace

namespace {

// A default its own type refuses, shipped anyway, is the program's fault: a parse that
// needs it says so (DefinitionDefect) instead of blaming the user's line.
TEST(CheckDefinitions, AShippedBadDefaultIsTheProgramsFaultWhenAParseNeedsIt) {
  // The message is the one the parse gives, which names the argument and its command and differs
  // from the wording of check_definitions.
  struct Row {
    Arg arg;
    std::string message;
  };
  // The two ways a default is refused: "many" is no number at all, while "10" is a valid U32
  // outside 1 to 9.
  const Row rows[] = {
      {Arg("n").long_name("n").value_type<std::uint32_t>().default_value("many"),
       "the default 'many' of argument 'n' of 'tool' is refused: invalid digit found in string"},
      {Arg("n").long_name("n").value_type<std::uint32_t>().range(1, 9).default_value("10"),
       "the default '10' of argument 'n' of 'tool' is refused: it is not in the range 1 to 9"},
  };
  for (const Row& row : rows) {
    vesk::cmdline::Arena arena;
    Command root(arena, "tool");
    root.arg(row.arg);
    // The check sees the defect too, but parsing does not depend on its result, so the lines below
    // still run on the broken tree.
    ASSERT_EQ(check(root).size(), 1u);
    // A typed value leaves the default unused, so this line parses in spite of the defect. 3 is a
    // U32 and lies within 1 to 9, which suits both rows.
    const std::string_view typed[] = {"tool", "--n=3"};
    EXPECT_TRUE(root.try_parse(typed).has_value());
    // Just the program's name: with no --n the parse has to fall back on the bad default, and that
    // is where it fails.
    const std::string_view bare[] = {"tool"};
    const auto parsed = root.try_parse(bare);
    // Fatal, because the lines below read the error, which exists only when the parse failed.
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().kind(), ErrorKind::DefinitionDefect);
    EXPECT_EQ(parsed.error().message(), row.message);
  }
}

}  // namespace
