// SPDX-License-Identifier: MIT
// File: tests/cmdline/record_check_test.cpp
//
// Records checked against their grammar: one sound grammar of every shape of field, and
// a table of single edits to it, each with what the check must say and where.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include <vesk/cmdline/record_check.h>

namespace chk {

// The shape of each member decides what its argument has to be. `name` and `level` are plain, so
// their arguments must never be absent. `size` is optional, so its argument must be able to be
// absent. `exclude` needs an argument that appends, `force` a plain flag, and `verbose` a U64,
// which is what a counted flag holds.
struct Create {
  std::string name;
  std::uint32_t level = 0;
  std::optional<std::uint64_t> size;
  std::vector<std::string> exclude;
  bool force = false;
  std::uint64_t verbose = 0;
};
struct Remove {
  std::string name;
};
using SnapCommands = std::variant<Create, Remove>;
// The variant is a record set: the subcommand given on the line selects which alternative is
// filled, matched by the `subcommand` name in that alternative's traits.
struct Snap {
  bool quiet = false;
  SnapCommands command;
};

// Faults of a record on its own: an id twice, two sets, and two records of one subcommand.
struct Again {
  std::string name;
};
// The faults show only together with the traits below, where `first` and `second` are both bound
// to the id `name`, and where `Remove` and `Again` both claim the subcommand `remove`.
struct Twice {
  std::string first;
  std::string second;
  std::variant<Remove, Again> command;
  std::variant<Remove> other;
};

}  // namespace chk

// `field` ties an argument id to a member. The check compares that id with the ids of the
// command's arguments, so renaming a member changes nothing in the messages, while changing the
// string does.
template <>
struct vesk::cmdline::RecordTraits<chk::Create> {
  static constexpr std::string_view name = "Create";
  static constexpr std::string_view subcommand = "create";
  static constexpr auto fields =
      std::tuple{field("name", &chk::Create::name),   field("level", &chk::Create::level),
                 field("size", &chk::Create::size),   field("exclude", &chk::Create::exclude),
                 field("force", &chk::Create::force), field("verbose", &chk::Create::verbose)};
};
template <>
struct vesk::cmdline::RecordTraits<chk::Remove> {
  static constexpr std::string_view name = "Remove";
  static constexpr std::string_view subcommand = "remove";
  static constexpr auto fields = std::tuple{field("name", &chk::Remove::name)};
};
template <>
struct vesk::cmdline::RecordTraits<chk::Snap> {
  // Snap gives no `subcommand`: it is taken at the root of the tree and is not an alternative of
  // any variant here.
  static constexpr std::string_view name = "Snap";
  static constexpr auto fields =
      std::tuple{field("quiet", &chk::Snap::quiet), field("command", &chk::Snap::command)};
};
template <>
struct vesk::cmdline::RecordTraits<chk::Again> {
  static constexpr std::string_view name = "Again";
  // The same word as Remove's on purpose. Remove comes first in `Twice::command`, so the check
  // reports Again as the one that takes the name a second time.
  static constexpr std::string_view subcommand = "remove";
  static constexpr auto fields = std::tuple{field("name", &chk::Again::name)};
};
template <>
struct vesk::cmdline::RecordTraits<chk::Twice> {
  static constexpr std::string_view name = "Twice";
  // The message for the repeated id quotes `name` and not the member `second`, because ids are
  // what the check works with.
  static constexpr auto fields =
      std::tuple{field("name", &chk::Twice::first), field("name", &chk::Twice::second),
                 field("command", &chk::Twice::command), field("other", &chk::Twice::other)};
};

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::Command;

// `create`'s arguments as a constant table, sound for Create.
constexpr Arg kCreateArgs[] = {
    Arg("name").required(),
    Arg("level").long_name("level").value_type<std::uint32_t>().default_value("1"),
    Arg("size").long_name("size").value_type<std::uint64_t>(),
    Arg("exclude").long_name("exclude").action(ArgAction::Append),
    Arg("force").long_name("force").action(ArgAction::SetTrue),
    Arg("verbose").short_name('v').action(ArgAction::Count),
};
// The table is a template argument, so it has to be a constexpr object with static storage. A
// mismatch here stops the build instead of failing a test.
static_assert(vesk::cmdline::record_matches<chk::Create, kCreateArgs>());

// The compile-time form refuses what the run-time check reports.
constexpr Arg kCreateOtherType[] = {
    Arg("name").required(),
    Arg("level").long_name("level").value_type<std::uint64_t>().default_value("1"),
    Arg("size").long_name("size").value_type<std::uint64_t>(),
    Arg("exclude").long_name("exclude").action(ArgAction::Append),
    Arg("force").long_name("force").action(ArgAction::SetTrue),
    Arg("verbose").short_name('v').action(ArgAction::Count),
};
// The one difference from `kCreateArgs` is `level`, which holds 64 bits here while `Create::level`
// has 32.
static_assert(!vesk::cmdline::record_matches<chk::Create, kCreateOtherType>());
constexpr Arg kCreateMissing[] = {
    Arg("name").required(),
    Arg("level").long_name("level").value_type<std::uint32_t>().default_value("1"),
    Arg("size").long_name("size").value_type<std::uint64_t>(),
    Arg("force").long_name("force").action(ArgAction::SetTrue),
    Arg("verbose").short_name('v').action(ArgAction::Count),
};
// `exclude` is left out, so a field of Create names an argument that is not there.
static_assert(!vesk::cmdline::record_matches<chk::Create, kCreateMissing>());
constexpr Arg kCreateExtra[] = {
    Arg("name").required(),
    Arg("level").long_name("level").value_type<std::uint32_t>().default_value("1"),
    Arg("size").long_name("size").value_type<std::uint64_t>(),
    Arg("exclude").long_name("exclude").action(ArgAction::Append),
    Arg("force").long_name("force").action(ArgAction::SetTrue),
    Arg("verbose").short_name('v').action(ArgAction::Count),
    Arg("dry_run").long_name("dry-run").action(ArgAction::SetTrue),
};
// `dry_run` has no field in Create, so its value would have nowhere to go.
static_assert(!vesk::cmdline::record_matches<chk::Create, kCreateExtra>());
constexpr Arg kCreateMayBeAbsent[] = {
    Arg("name"),
    Arg("level").long_name("level").value_type<std::uint32_t>().default_value("1"),
    Arg("size").long_name("size").value_type<std::uint64_t>(),
    Arg("exclude").long_name("exclude").action(ArgAction::Append),
    Arg("force").long_name("force").action(ArgAction::SetTrue),
    Arg("verbose").short_name('v').action(ArgAction::Count),
};
// `name` is neither required nor defaulted here, so a line could leave it out, and `Create::name`
// has no way to say that it is empty.
static_assert(!vesk::cmdline::record_matches<chk::Create, kCreateMayBeAbsent>());

// `snap [--quiet] <create|remove>`, sound for Snap, and the knobs the table turns.
struct Grammar {
  // The members start out as the sound grammar. A test changes one or two of them and then calls
  // `build`, so each defect reported can be traced to that change.
  std::vector<Arg> root{Arg("quiet").long_name("quiet").action(ArgAction::SetTrue)};
  // A copy of the constant table, so an edit to one Grammar reaches neither the table nor another
  // Grammar.
  std::vector<Arg> create{std::begin(kCreateArgs), std::end(kCreateArgs)};
  std::vector<Arg> remove{Arg("name").required()};
  std::string_view remove_name = "remove";
  // Empty means no alias is added. The one test that sets it also renames the subcommand, so that
  // `remove` survives as an alias of `rm`.
  std::string_view remove_alias;
  bool subcommand_required = true;
  bool hidden_prune = false;    // a hidden subcommand no record names
  bool remove_has_sub = false;  // `remove` gets a subcommand of its own

  // Builds the tree from the current members, so edits have to be made before the call. The arena
  // belongs to the caller, and in each caller here it is declared before the command and outlives
  // it.
  Command build(vesk::cmdline::Arena& arena) const {
    Command root(arena, "snap");
    // The local `root` hides the member of that name, so `this->root` is needed to reach the
    // argument list.
    root.subcommand_required(subcommand_required).args(this->root);
    Command c(arena, "create");
    c.args(create);
    Command r(arena, remove_name);
    r.args(remove);
    if (!remove_alias.empty()) r.alias(remove_alias);
    // The nested subcommand is added while `r` is still being put together, before `root` receives
    // it, so the tree does not depend on whether a later change to `r` would reach it.
    if (remove_has_sub) r.subcommand(Command(arena, "all"));
    root.subcommand(c).subcommand(r);
    if (hidden_prune) root.subcommand(Command(arena, "prune").hide());
    return root;
  }
};

// Returns a reference into the vector, so it must not be kept across a `push_back` or an erase. An
// unknown id fails the test but does not stop it: the first argument is returned so that the edit
// still has a target. The vector must therefore not be empty.
Arg& arg_of(std::vector<Arg>& args, std::string_view id) {
  for (Arg& a : args) {
    if (a.id() == id) return a;
  }
  ADD_FAILURE() << "no argument " << id;
  return args.front();
}

// An id that is not in the list leaves the list as it is and reports nothing. The mistake shows
// later, when the expected defect does not appear.
void drop(std::vector<Arg>& args, std::string_view id) {
  std::erase_if(args, [&](const Arg& a) { return a.id() == id; });
}

// "subject: message", one per defect, in the order reported.
std::vector<std::string> lines(const std::vector<vesk::cmdline::Error>& defects) {
  std::vector<std::string> out;
  for (const vesk::cmdline::Error& e : defects) {
    // Checked here so that every test going through this helper also covers the kind of each
    // defect, which the text lines do not show.
    EXPECT_EQ(e.kind(), vesk::cmdline::ErrorKind::DefinitionDefect);
    // The subject is the path of the command at fault, such as `snap create`, which makes the line
    // begin `snap create: field ...`.
    out.push_back(e.subject() + ": " + e.message());
  }
  return out;
}

// `T` may be a record or a bare variant of records. The temporary command lives until the whole
// return expression is evaluated, the arena lives longer, and the result owns its strings, so
// nothing returned refers to the arena.
template <class T>
std::vector<std::string> check(const Grammar& g) {
  vesk::cmdline::Arena arena;
  return lines(vesk::cmdline::check_record<T>(g.build(arena)));
}

TEST(CheckRecord, ASoundGrammarReportsNothing) {
  const Grammar g;
  vesk::cmdline::Arena arena;
  const Command root = g.build(arena);
  // The definitions are checked on their own first: if the grammar itself were unsound, a defect
  // in the later tests could not be put down to the record.
  EXPECT_EQ(lines(vesk::cmdline::check_definitions(root)), std::vector<std::string>{});
  EXPECT_EQ(lines(vesk::cmdline::check_record<chk::Snap>(root)), std::vector<std::string>{});
  // An optional field may have an environment variable: it may still be unset.
  Grammar env;
  // An environment variable does not count as a value that is always there, unlike a default. The
  // row below that gives `size` the default `0` is reported for exactly that reason.
  arg_of(env.create, "size").env("SNAP_SIZE");
  EXPECT_EQ(check<chk::Snap>(env), std::vector<std::string>{});
  // A text field takes a text argument as std::string and as std::string_view alike.
  Grammar view;
  arg_of(view.create, "name").value_type<std::string_view>();
  EXPECT_EQ(check<chk::Snap>(view), std::vector<std::string>{});
}

// The rows are compared as whole lists, so a row fails when a defect is missing, when an extra one
// appears and when the order differs. The edits are lambdas without captures because they are
// stored as plain function pointers; all they change comes in through the parameter.
TEST(CheckRecord, EachMismatchIsReportedWithItsCommand) {
  const struct {
    const char* what;
    void (*edit)(Grammar&);
    std::vector<std::string> expected;
  } rows[] = {
      {"an argument a field names is missing",
       [](Grammar& g) { drop(g.create, "exclude"); },
       {"snap create: field 'exclude' of record 'Create' names no argument"}},
      {"an argument no field takes",
       [](Grammar& g) { g.create.push_back(Arg("dry_run").long_name("dry-run")); },
       {"snap create: argument 'dry_run' is taken by no field of record 'Create' (its values "
        "would be dropped)"}},
      {"another value type",
       [](Grammar& g) { arg_of(g.create, "level").value_type<std::uint64_t>(); },
       {"snap create: field 'level' of record 'Create' is U32 but argument 'level' holds U64"}},
      {"an optional of another value type",
       [](Grammar& g) { arg_of(g.create, "size").value_type<std::uint32_t>(); },
       {"snap create: field 'size' of record 'Create' is an optional U64 but argument 'size' "
        "holds U32"}},
      {"a list of another value type",
       [](Grammar& g) { arg_of(g.create, "exclude").value_type<double>(); },
       {"snap create: field 'exclude' of record 'Create' is a list of Text but argument "
        "'exclude' holds F64"}},
      {"a bool from an option that is not a flag",
       [](Grammar& g) { arg_of(g.create, "force") = Arg("force").long_name("force"); },
       {"snap create: field 'force' of record 'Create' is Bool but argument 'force' is not a "
        "flag"}},
      {"a flag into an optional number",
       [](Grammar& g) { arg_of(g.create, "size").action(ArgAction::SetTrue); },
       {"snap create: field 'size' of record 'Create' is an optional U64 but flag 'size' holds "
        "a Bool"}},
      {"a plain flag into a count",
       [](Grammar& g) { arg_of(g.create, "verbose").action(ArgAction::SetTrue); },
       {"snap create: field 'verbose' of record 'Create' is U64 but flag 'verbose' holds a "
        "Bool"}},
      {"a counted flag into a bool",
       [](Grammar& g) { arg_of(g.create, "force").action(ArgAction::Count); },
       {"snap create: field 'force' of record 'Create' is Bool but counted flag 'force' holds "
        "a count (U64)"}},
      {"a list from an argument of one value",
       [](Grammar& g) { arg_of(g.create, "exclude").action(ArgAction::Set); },
       {"snap create: field 'exclude' of record 'Create' is a list but argument 'exclude' "
        "takes one value"}},
      {"one value from an appending argument",
       [](Grammar& g) { arg_of(g.create, "level").action(ArgAction::Append); },
       {"snap create: argument 'level' takes several values but field 'level' of record "
        "'Create' holds one (the others would be dropped)"}},
      {"one value from a trailing positional",
       [](Grammar& g) { arg_of(g.remove, "name").action(ArgAction::Append).trailing(); },
       {"snap remove: argument 'name' takes several values but field 'name' of record 'Remove' "
        "holds one (the others would be dropped)"}},
      {"a plain field whose option may be absent",
       [](Grammar& g) {
         // The argument is replaced as a whole to get rid of its default `1`. The type stays U32,
         // so the possible absence is the only thing left to report.
         arg_of(g.create, "level") = Arg("level").long_name("level").value_type<std::uint32_t>();
       },
       {"snap create: argument 'level' may be absent (it is neither required nor defaulted) but "
        "field 'level' of record 'Create' is not optional"}},
      {"a plain field whose positional is required only unless another is given",
       [](Grammar& g) { arg_of(g.create, "name").required(false).required_unless("size"); },
       {"snap create: argument 'name' may be absent (it is neither required nor defaulted) but "
        "field 'name' of record 'Create' is not optional"}},
      {"an optional field whose argument is never absent",
       [](Grammar& g) { arg_of(g.create, "size").default_value("0"); },
       {"snap create: field 'size' of record 'Create' is optional but argument 'size' always "
        "has a value, so it is never empty"}},
      {"a root option no field takes",
       [](Grammar& g) { g.root.push_back(Arg("config").long_name("config")); },
       {"snap: argument 'config' is taken by no field of record 'Snap' (its values would be "
        "dropped)"}},
      {"a record with no subcommand",
       [](Grammar& g) { g.remove_name = "delete"; },
       {"snap: record 'Remove' of field 'command' of record 'Snap' names no subcommand 'remove'",
        "snap: subcommand 'delete' is taken by no record of field 'command' of record 'Snap'"}},
      {"a record that names an alias",
       [](Grammar& g) {
         // The word `remove` still works on a line, but the parse result carries the name `rm`,
         // and that is what the record would be looked up by. So both sides are reported: the
         // record that finds no name, and the name that finds no record.
         g.remove_name = "rm";
         g.remove_alias = "remove";
       },
       {"snap: record 'Remove' of field 'command' of record 'Snap' names no subcommand 'remove' "
        "(it is an alias of 'rm', and a parse names the subcommand)",
        "snap: subcommand 'rm' is taken by no record of field 'command' of record 'Snap'"}},
      {"a hidden subcommand no record takes",
       [](Grammar& g) { g.hidden_prune = true; },
       {"snap: subcommand 'prune' is taken by no record of field 'command' of record 'Snap'"}},
      {"a subcommand that need not be given",
       [](Grammar& g) { g.subcommand_required = false; },
       {"snap: field 'command' of record 'Snap' needs a subcommand but the command does not "
        "require one (a line without one would fail to be taken)"}},
      {"subcommands under a record without a set",
       [](Grammar& g) { g.remove_has_sub = true; },
       {"snap remove: the command has subcommands but record 'Remove' has no field for them"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // A fresh grammar for each row, so that edits do not pile up from one row to the next.
    Grammar g;
    row.edit(g);
    EXPECT_EQ(check<chk::Snap>(g), row.expected);
  }
}

TEST(CheckRecord, FaultsOfTheRecordItself) {
  Grammar g;
  // Replaces `quiet` with a required `name`, which gives the first field of Twice a proper match.
  // Without this the list would also hold defects about `quiet` and `name` that have nothing to do
  // with the faults under test.
  g.root = {Arg("name").required()};
  // `create` is listed because both alternatives of `command` claim `remove`. The second set
  // `other` is reported for being there at all, and its own lack of a record for `create` adds no
  // further line.
  EXPECT_EQ(check<chk::Twice>(g),
            (std::vector<std::string>{
                "snap: field 'name' of record 'Twice' names argument 'name', which an earlier "
                "field takes",
                "snap: record 'Again' of field 'command' of record 'Twice' takes subcommand "
                "'remove', which record 'Remove' takes first",
                "snap: subcommand 'create' is taken by no record of field 'command' of record "
                "'Twice'",
                "snap: record 'Twice' has a second subcommand field 'other' (a parse selects one "
                "subcommand)",
            }));
  // A record set where the command has no subcommands: checked at `create`, a leaf.
  vesk::cmdline::Arena arena;
  const Command root = g.build(arena);
  // The command is copied out of the tree, yet its defects are still reported under `snap create`,
  // so the path does not depend on starting at the root.
  const Command create = *root.find_subcommand("create");
  // The order is part of what is expected: first the fields of the record as declared, then the
  // six leftover arguments in the order of `kCreateArgs`.
  EXPECT_EQ(lines(vesk::cmdline::check_record<chk::Snap>(create)),
            (std::vector<std::string>{
                "snap create: field 'quiet' of record 'Snap' names no argument",
                "snap create: field 'command' of record 'Snap' takes a subcommand but the command "
                "has none",
                "snap create: argument 'name' is taken by no field of record 'Snap' (its values "
                "would be dropped)",
                "snap create: argument 'level' is taken by no field of record 'Snap' (its values "
                "would be dropped)",
                "snap create: argument 'size' is taken by no field of record 'Snap' (its values "
                "would be dropped)",
                "snap create: argument 'exclude' is taken by no field of record 'Snap' (its "
                "values would be dropped)",
                "snap create: argument 'force' is taken by no field of record 'Snap' (its values "
                "would be dropped)",
                "snap create: argument 'verbose' is taken by no field of record 'Snap' (its "
                "values would be dropped)",
            }));
}

TEST(CheckRecord, ARecordSetOnItsOwn) {
  // The program takes the set once a subcommand is there: that one need not be is its
  // choice, but the root's own options have no record to land in.
  Grammar g;
  // With Snap this same setting is a defect, because its field `command` has to be filled. With
  // the bare variant no line is expected for it, and the single one left is about `quiet`.
  g.subcommand_required = false;
  EXPECT_EQ(check<chk::SnapCommands>(g),
            std::vector<std::string>{
                "snap: argument 'quiet' is taken by no record (its values would be dropped)"});
  // With the root's own option gone nothing is left to report, which shows that the line above
  // came from `quiet` alone.
  g.root.clear();
  EXPECT_EQ(check<chk::SnapCommands>(g), std::vector<std::string>{});
  // Hiding a subcommand does not exempt it. The message says `the record set` because there is no
  // field or outer record to name.
  g.hidden_prune = true;
  EXPECT_EQ(check<chk::SnapCommands>(g),
            std::vector<std::string>{"snap: subcommand 'prune' is taken by no record of the "
                                     "record set"});
}

}  // namespace
