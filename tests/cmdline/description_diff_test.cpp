// SPDX-License-Identifier: MIT
// File: tests/cmdline/description_diff_test.cpp
//
// The diff of two descriptions: each table row changes a copy of one small tree and
// names every change the diff must report for it, with its kind, place and wording.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vesk/cmdline/description_diff.h>
#include <vesk/cmdline/value_traits.h>

// The trees are written with designated initializers, every member left out at its
// default on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vesk::cmdline {
// Readable failures: one change a line (file-local, so no other test can clash with it).
static void PrintTo(const DescriptionChange& c, std::ostream* os) {
  *os << to_string(c.kind) << " [" << c.command << "] [" << c.subject << "] " << c.message;
}
}  // namespace vesk::cmdline

namespace {

using vesk::cmdline::ArgAction;
using vesk::cmdline::ArgDescription;
using vesk::cmdline::ChangeKind;
using vesk::cmdline::CommandDescription;
using vesk::cmdline::Description;
using vesk::cmdline::DescriptionChange;
using vesk::cmdline::ValueRange;

// Checks the diff of two command-line descriptions by editing copies of one small tree and
// comparing the reported changes in full and in order. base() builds the tree afresh on every
// call, so no state passes from one row or test to the next. A row's mutation reaches into its
// copy through live, list, send and arg, and check then runs the diff in both directions. The
// later tests cover what the tables do not: order across the whole tree, a renamed command with
// edited contents, lists of 20000 entries, and whether the type widenings the diff accepts agree
// with the engine's own number readers.
constexpr ChangeKind B = ChangeKind::Breaking;
constexpr ChangeKind C = ChangeKind::Compatible;
constexpr ChangeKind M = ChangeKind::Metadata;

//   vesk -v/--[no-]verbose                     version 1.0, subcommand required
//     live                                     subcommand required
//       list  -a/--all (conflicts with --limit) --limit <N>=500 (U32, 1..1000, $VESK_LIMIT)
//             --format (json|text)             group view: at most one of --all, --format
//     send (alias deliver)  <TARGET> (required) <FILE>... (Path) --to --cc (append)
//                           group dest: at least one of --to, --cc
Description base() {
  CommandDescription list{.name = "list", .about = "List them"};
  // The conflict between --all and --limit is stated on --all alone. The metadata row that moves
  // it to the other side depends on that, and so do the rows that clear it from --all.
  list.args = {
      {.id = "all",
       .long_name = "all",
       .short_name = 'a',
       .type = "Bool",
       .action = ArgAction::SetTrue,
       .conflicts_with = {"limit"}},
      {.id = "limit",
       .long_name = "limit",
       .value_name = "N",
       .type = "U32",
       .default_value = "500",
       .env = "VESK_LIMIT",
       .range = ValueRange{1, 1000},
       .help = "At most this many"},
      {.id = "format", .long_name = "format", .type = "Text", .possible_values = {"json", "text"}},
  };
  // Groups and conflicts refer to arguments by id, while the diff's messages show the option as
  // typed: the id 'limit' comes out as '--limit'. Leaving out multiple makes this a group of which
  // at most one member may be given.
  list.groups = {{.id = "view", .args = {"all", "format"}}};
  CommandDescription live{.name = "live", .subcommand_required = true};
  // The list is copied in here, so it has to be complete by now: a later edit to the local
  // variable would not reach the tree.
  live.subcommands = {list};

  // An alias is hidden unless it says otherwise. The 'alias shown' row relies on this default when
  // it sets hidden to false and expects a change.
  CommandDescription send{.name = "send", .aliases = {{.name = "deliver"}}};
  // An argument with neither a long nor a short name is a positional, and positionals fill in the
  // order they stand in. TARGET therefore comes before FILE, and swapping the two is a breaking
  // change, whereas swapping --to and --cc is metadata.
  send.args = {
      {.id = "target", .value_name = "TARGET", .type = "Text", .required = true},
      {.id = "file", .value_name = "FILE", .type = "Path", .action = ArgAction::Append},
      {.id = "to", .long_name = "to", .type = "Text"},
      {.id = "cc", .long_name = "cc", .type = "Text", .action = ArgAction::Append},
  };
  // Here multiple is set, so --to and --cc may be given together and at least one of them must be.
  // Rows that turn multiple off or drop a member start from this looser group.
  send.groups = {{.id = "dest", .args = {"to", "cc"}, .multiple = true, .required = true}};

  Description d;
  d.root = {.name = "vesk", .about = "Tool", .version = "1.0", .subcommand_required = true};
  d.root.args = {{.id = "verbose",
                  .long_name = "verbose",
                  .short_name = 'v',
                  .type = "Bool",
                  .action = ArgAction::SetTrue,
                  .negatable = true}};
  // The positions matter: live() and send() find their commands by index 0 and 1, not by name.
  d.root.subcommands = {live, send};
  return d;
}

// Lookup by position lets a mutation rename the command and still reach it. It holds as long as
// the subcommands keep their places: after the first one is erased or swapped away, this would
// return another command.
CommandDescription& live(Description& d) {
  return d.root.subcommands[0];
}
// Goes through live's place in the tree, so it needs both live and list to be still at index 0.
CommandDescription& list(Description& d) {
  return d.root.subcommands[0].subcommands[0];
}
CommandDescription& send(Description& d) {
  return d.root.subcommands[1];
}
// Finds an argument by its id, not by its long name or value name. The id must exist, because the
// iterator is dereferenced without a check: after a mutation changes 'limit' to 'max', only 'max'
// finds it. The reference points into the vector, so it must not be used after args grows or
// shrinks.
ArgDescription& arg(CommandDescription& command, std::string_view id) {
  return *std::find_if(command.args.begin(), command.args.end(),
                       [&](const ArgDescription& a) { return a.id == id; });
}

// Unwraps the result so that tests can compare plain vectors. A refused description is recorded as
// a test failure and gives an empty list, so a test expecting no change still fails in that case,
// through the EXPECT_TRUE.
std::vector<DescriptionChange> diff(const Description& before, const Description& after) {
  auto changes = vesk::cmdline::diff_descriptions(before, after);
  EXPECT_TRUE(changes.has_value());
  return changes ? *changes : std::vector<DescriptionChange>{};
}

struct Row {
  // Shown as the trace of any failure in the row, since all rows of a table run inside one test.
  std::string name;
  std::function<void(Description&)> mutate;
  // The complete list in the diff's order: a missing, extra or misplaced change fails the row.
  std::vector<DescriptionChange> expected;
};

// Runs every row on its own fresh copy of the tree, so rows can be added, removed or reordered
// freely.
void check(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Description after = base();
    row.mutate(after);
    // Guards against a row that tests nothing, such as one that sets a member to the value it
    // already has in base(). As a fatal assertion it returns from check, so the rows after it do
    // not run.
    ASSERT_NE(base(), after) << "the mutation changes nothing";
    EXPECT_EQ(diff(base(), after), row.expected);
    // Undoing the change is a difference too: nothing is silently equal either way.
    EXPECT_FALSE(diff(after, base()).empty());
  }
}

}  // namespace

namespace {

// The second case compares two default-made descriptions, whose names are empty: they must be
// accepted and give no change.
TEST(DescriptionDiff, IdenticalTreesHaveNoChange) {
  EXPECT_TRUE(diff(base(), base()).empty());
  EXPECT_TRUE(diff(Description{}, Description{}).empty());
}

// The rows here are edits after which a command line that worked before may be refused or mean
// something else. Several have a milder twin in the compatible table: an added argument breaks
// when it is required, and a new conflict breaks when both arguments already existed.
TEST(DescriptionDiff, BreakingChanges) {
  check({
      {"command removed, with all it held",
       [](Description& d) { d.root.subcommands.erase(d.root.subcommands.begin()); },
       {{B, "vesk", "subcommand 'live'", "removed"}}},
      {"alias removed",
       [](Description& d) { send(d).aliases.clear(); },
       {{B, "vesk send", "alias 'deliver'", "removed"}}},
      {"subcommand required",
       [](Description& d) { send(d).subcommand_required = true; },
       {{B, "vesk send", "", "subcommand now required"}}},
      {"help on empty",
       [](Description& d) { send(d).help_on_empty = true; },
       {{B, "vesk send", "", "now shows help when given nothing"}}},
      {"response files",
       [](Description& d) { d.root.response_files = true; },
       {{B, "vesk", "", "response files turned on"}}},
      {"version removed",
       [](Description& d) { d.root.version.clear(); },
       {{B, "vesk", "", "version removed"}}},
      {"argument removed",
       [](Description& d) { list(d).args.pop_back(); },
       {{B, "vesk live list", "--format", "removed"}}},
      {"long name changed",
       [](Description& d) { arg(list(d), "all").long_name = "every"; },
       {{B, "vesk live list", "--every", "long name changed from '--all' to '--every'"}}},
      {"short name removed",
       [](Description& d) { d.root.args[0].short_name = '\0'; },
       {{B, "vesk", "--verbose", "short name '-v' removed"}}},
      {"option turned positional",
       [](Description& d) { arg(list(d), "format").long_name = ""; },
       {{B, "vesk live list", "<FORMAT>", "now positional"}}},
      {"made required",
       [](Description& d) { arg(list(d), "format").required = true; },
       {{B, "vesk live list", "--format", "now required"}}},
      {"required argument added",
       [](Description& d) {
         // Lines written before this change cannot contain --token, so they would all be refused.
         // The 'sort' row adds an option in the same way but without required, and is compatible.
         list(d).args.push_back({.id = "token", .long_name = "token", .required = true});
       },
       {{B, "vesk live list", "--token", "added (required)"}}},
      {"required unless added",
       [](Description& d) { arg(list(d), "format").required_unless = {"all"}; },
       {{B, "vesk live list", "--format", "now required unless '--all' is given"}}},
      {"default changed",
       [](Description& d) { arg(list(d), "limit").default_value = "600"; },
       {{B, "vesk live list", "--limit", "default changed from '500' to '600'"}}},
      {"default removed",
       [](Description& d) { arg(list(d), "limit").default_value.reset(); },
       {{B, "vesk live list", "--limit", "default '500' removed"}}},
      {"a line break in a text stays escaped on the change's one line",
       [](Description& d) { arg(list(d), "limit").default_value = "5\n0"; },
       {{B, "vesk live list", "--limit", "default changed from '500' to '5\\n0'"}}},
      {"type narrowed",
       [](Description& d) { arg(list(d), "format").type = "Path"; },
       {{B, "vesk live list", "--format", "type changed from 'Text' to 'Path'"}}},
      {"path to text is no widening",
       [](Description& d) { arg(send(d), "file").type = "Text"; },
       {{B, "vesk send", "<FILE>", "type changed from 'Path' to 'Text'"}}},
      {"possible value removed",
       [](Description& d) { arg(list(d), "format").possible_values = {"json"}; },
       {{B, "vesk live list", "--format", "possible value 'text' removed"}}},
      {"possible values where any value went",
       [](Description& d) {
         // An empty list of possible values means any value is taken, so going from none to two is
         // a restriction. It is reported as one change naming both values, not as two values
         // added, which would be compatible.
         arg(send(d), "to").possible_values = {"a", "b"};
       },
       {{B, "vesk send", "--to", "now limited to the possible values 'a', 'b'"}}},
      {"flag turned option (its type with it)",
       [](Description& d) {
         // A flag takes no value and an option does, so the action and the type have to change
         // together. The diff reports the action alone: the new type follows from it and would be
         // noise as a second change.
         arg(list(d), "all").action = ArgAction::Set;
         arg(list(d), "all").type = "Text";
       },
       {{B, "vesk live list", "--all", "action changed from 'set_true' to 'set'"}}},
      {"append to set",
       [](Description& d) { arg(send(d), "cc").action = ArgAction::Set; },
       {{B, "vesk send", "--cc", "action changed from 'append' to 'set'"}}},
      {"one or more",
       [](Description& d) { arg(send(d), "cc").one_or_more = true; },
       {{B, "vesk send", "--cc", "now needs at least one value"}}},
      {"trailing",
       [](Description& d) { arg(send(d), "file").trailing = true; },
       {{B, "vesk send", "<FILE>", "now takes every later word"}}},
      {"negatable off",
       [](Description& d) { d.root.args[0].negatable = false; },
       {{B, "vesk", "--verbose", "no longer negatable"}}},
      {"env renamed",
       [](Description& d) { arg(list(d), "limit").env = "LIMIT"; },
       {{B, "vesk live list", "--limit", "env variable changed from 'VESK_LIMIT' to 'LIMIT'"}}},
      {"range narrowed",
       [](Description& d) { arg(list(d), "limit").range->min = 10; },
       {{B, "vesk live list", "--limit", "range narrowed from '1 to 1000' to '10 to 1000'"}}},
      {"range added",
       [](Description& d) {
         // The option had no range before, so any bound can refuse a value that used to pass. The
         // bounds also check the wording: a whole number prints without a fraction, as '-2', and
         // 2.5 keeps its own.
         arg(send(d), "to").range = ValueRange{-2, 2.5};
       },
       {{B, "vesk send", "--to", "range '-2 to 2.5' added"}}},
      {"new conflict",
       [](Description& d) { arg(send(d), "to").conflicts_with = {"cc"}; },
       {{B, "vesk send", "--to", "now conflicts with '--cc'"}}},
      {"new requirement",
       [](Description& d) { arg(send(d), "to").requires_args = {"cc"}; },
       {{B, "vesk send", "--to", "now requires '--cc'"}}},
      {"required group added",
       [](Description& d) {
         // The one member, --limit, existed before but was optional, so a line without it is now
         // refused. The group is also at-most-one by default, yet the message names just the
         // requirement.
         list(d).groups.push_back({.id = "some", .args = {"limit"}, .required = true});
       },
       {{B, "vesk live list", "group 'some'", "added (required)"}}},
      {"one-of group over old arguments added",
       [](Description& d) {
         // Both members are old, and the 'dest' group lets them be given together, so a line with
         // --to and --cc worked before and is refused now. The same kind of group over new options
         // is in the compatible table.
         send(d).groups.push_back({.id = "one", .args = {"to", "cc"}});
       },
       {{B, "vesk send", "group 'one'", "added (at most one member)"}}},
      {"group made one-of",
       [](Description& d) { send(d).groups[0].multiple = false; },
       {{B, "vesk send", "group 'dest'", "now allows at most one member"}}},
      {"group made required",
       [](Description& d) { list(d).groups[0].required = true; },
       {{B, "vesk live list", "group 'view'", "now required"}}},
      {"member added to a one-of group",
       [](Description& d) { list(d).groups[0].args.push_back("limit"); },
       {{B, "vesk live list", "group 'view'", "member '--limit' added"}}},
      {"member removed from a required group",
       [](Description& d) { send(d).groups[0].args = {"to"}; },
       {{B, "vesk send", "group 'dest'", "member '--cc' removed"}}},
      {"positionals reordered",
       [](Description& d) { std::swap(send(d).args[0], send(d).args[1]); },
       {{B, "vesk send", "", "positionals reordered: <TARGET> <FILE> -> <FILE> <TARGET>"}}},
      {"positional inserted before another",
       [](Description& d) { send(d).args.insert(send(d).args.begin(), {.id = "mode"}); },
       {{B, "vesk send", "<MODE>", "added before '<TARGET>'"}}},
      {"subcommand takes a word from a positional",
       [](Description& d) { send(d).subcommands.push_back({.name = "status"}); },
       {{B, "vesk send", "subcommand 'status'",
         "added (the word 'status' no longer fills '<TARGET>')"}}},
  });
}

// The rows here are edits that leave earlier command lines working. Most report one change; the
// last two report several, because they add arguments along with a rule about them.
TEST(DescriptionDiff, CompatibleChanges) {
  check({
      {"command added",
       [](Description& d) { live(d).subcommands.push_back({.name = "watch"}); },
       {{C, "vesk live", "subcommand 'watch'", "added"}}},
      {"renamed, the old name kept as an alias",
       [](Description& d) {
         // The alias carrying the old name is what ties the two commands together. With it the
         // diff reports one rename instead of a removal and an addition, and does not list the
         // alias as added. The change stands under the parent's path and names the command as it
         // was, 'list'.
         list(d).name = "ls";
         list(d).aliases = {{.name = "list"}};
       },
       {{C, "vesk live", "subcommand 'list'",
         "renamed to 'ls'; the old name is kept as an alias"}}},
      {"alias added",
       [](Description& d) { live(d).aliases.push_back({.name = "l"}); },
       {{C, "vesk live", "alias 'l'", "added"}}},
      {"optional option added",
       [](Description& d) { list(d).args.push_back({.id = "sort", .long_name = "sort"}); },
       {{C, "vesk live list", "--sort", "added"}}},
      {"positional appended",
       [](Description& d) { send(d).args.push_back({.id = "extra"}); },
       {{C, "vesk send", "<EXTRA>", "added"}}},
      {"possible value added",
       [](Description& d) { arg(list(d), "format").possible_values.push_back("yaml"); },
       {{C, "vesk live list", "--format", "possible value 'yaml' added"}}},
      {"a control and a byte that is not UTF-8, escaped",
       [](Description& d) { arg(list(d), "format").possible_values.push_back("\x1b\xff"); },
       {{C, "vesk live list", "--format", "possible value '\\u{1B}\\xFF' added"}}},
      {"possible values dropped",
       [](Description& d) { arg(list(d), "format").possible_values = {}; },
       {{C, "vesk live list", "--format", "no longer limited to possible values"}}},
      {"short name added",
       [](Description& d) { arg(send(d), "to").short_name = 't'; },
       {{C, "vesk send", "--to", "short name '-t' added"}}},
      {"version added",
       [](Description& d) { live(d).version = "2"; },
       {{C, "vesk live", "", "version added"}}},
      {"no longer required",
       [](Description& d) { arg(send(d), "target").required = false; },
       {{C, "vesk send", "<TARGET>", "no longer required"}}},
      {"conflict removed",
       [](Description& d) { arg(list(d), "all").conflicts_with = {}; },
       {{C, "vesk live list", "--all", "no longer conflicts with '--limit'"}}},
      {"group removed",
       [](Description& d) { send(d).groups.clear(); },
       {{C, "vesk send", "group 'dest'", "removed"}}},
      {"member added to a required group",
       [](Description& d) { send(d).groups[0].args.push_back("target"); },
       {{C, "vesk send", "group 'dest'", "member '<TARGET>' added"}}},
      {"set to append",
       [](Description& d) { arg(send(d), "to").action = ArgAction::Append; },
       {{C, "vesk send", "--to", "action changed from 'set' to 'append'"}}},
      {"flag counted",
       [](Description& d) {
         // As with the flag turned option, the type moves with the action and is not reported
         // separately. The direction matters: a counted flag is still given without a value, so
         // old lines stay valid, while set_true to set breaks them.
         d.root.args[0].action = ArgAction::Count;
         d.root.args[0].type = "U64";
       },
       {{C, "vesk", "--verbose", "action changed from 'set_true' to 'count'"}}},
      {"negatable on",
       [](Description& d) { arg(list(d), "all").negatable = true; },
       {{C, "vesk live list", "--all", "now negatable"}}},
      {"env added",
       [](Description& d) { arg(send(d), "to").env = "VESK_TO"; },
       {{C, "vesk send", "--to", "env variable 'VESK_TO' added"}}},
      {"range removed",
       [](Description& d) { arg(list(d), "limit").range.reset(); },
       {{C, "vesk live list", "--limit", "range '1 to 1000' removed"}}},
      {"range widened",
       [](Description& d) { arg(list(d), "limit").range->max = 18446744073709551615.0L; },
       {{C, "vesk live list", "--limit",
         "range widened from '1 to 1000' to '1 to 18446744073709551615'"}}},
      {"subcommand no longer required",
       [](Description& d) { live(d).subcommand_required = false; },
       {{C, "vesk live", "", "subcommand no longer required"}}},
      {"type widened",
       [](Description& d) { arg(list(d), "limit").type = "I64"; },
       {{C, "vesk live list", "--limit", "type widened from 'U32' to 'I64'"}}},
      {"one-of group over new arguments",
       [](Description& d) {
         // Neither option existed before, so no earlier line can hold both and the group over them
         // refuses nothing old. That makes the group compatible, where the 'one' group over --to
         // and --cc is breaking.
         list(d).args.push_back({.id = "json", .long_name = "json"});
         list(d).args.push_back({.id = "yaml", .long_name = "yaml"});
         // The group is added last but would be reported last anyway: a command's arguments come
         // before its groups.
         list(d).groups.push_back({.id = "out", .args = {"json", "yaml"}});
       },
       {{C, "vesk live list", "--json", "added"},
        {C, "vesk live list", "--yaml", "added"},
        {C, "vesk live list", "group 'out'", "added (at most one member)"}}},
      {"conflict with a new argument",
       [](Description& d) {
         list(d).args.push_back({.id = "sort", .long_name = "sort"});
         // --sort is new, so no earlier line can run into this conflict. The change on --format
         // comes first although --sort was added before it, because --format stands earlier among
         // the arguments.
         arg(list(d), "format").conflicts_with = {"sort"};
       },
       {{C, "vesk live list", "--format", "now conflicts with '--sort'"},
        {C, "vesk live list", "--sort", "added"}}},
  });
}

// The rows here touch texts, visibility, order and ids, which do not decide whether a line is
// accepted. One row mixes kinds, since it also reorders two positionals.
TEST(DescriptionDiff, MetadataChanges) {
  check({
      {"about",
       [](Description& d) { d.root.about = "A tool"; },
       {{M, "vesk", "", "about text changed"}}},
      {"help",
       [](Description& d) { arg(list(d), "limit").help = "Cap"; },
       {{M, "vesk live list", "--limit", "help text changed"}}},
      {"value name, which names a positional",
       [](Description& d) { arg(send(d), "target").value_name = "DEST"; },
       {{M, "vesk send", "<DEST>", "value name changed from 'TARGET' to 'DEST'"}}},
      {"a name with a tab, escaped in the subject and the reordered list too",
       [](Description& d) {
         // Two changes come out, and the breaking reorder leads because it belongs to the command
         // itself. Both sides of the reordered list show the new value name, so that text tells of
         // the move alone; the rename from TARGET has its own entry.
         arg(send(d), "target").value_name = "A\tB";
         std::swap(send(d).args[0], send(d).args[1]);
       },
       {{B, "vesk send", "", "positionals reordered: <A\\tB> <FILE> -> <FILE> <A\\tB>"},
        {M, "vesk send", "<A\\tB>", "value name changed from 'TARGET' to 'A\\tB'"}}},
      {"command hidden",
       [](Description& d) { live(d).hidden = true; },
       {{M, "vesk live", "", "now hidden"}}},
      {"alias shown",
       [](Description& d) { send(d).aliases[0].hidden = false; },
       {{M, "vesk send", "alias 'deliver'", "no longer hidden"}}},
      {"env value hidden",
       [](Description& d) { arg(list(d), "limit").hide_env_value = true; },
       {{M, "vesk live list", "--limit", "env value now hidden"}}},
      {"version text",
       [](Description& d) { d.root.version = "1.1"; },
       {{M, "vesk", "", "version changed from '1.0' to '1.1'"}}},
      {"root name",
       [](Description& d) { d.root.name = "vk"; },
       {{M, "vk", "", "name changed from 'vesk' to 'vk'"}}},
      {"options reordered",
       [](Description& d) { std::swap(send(d).args[2], send(d).args[3]); },
       {{M, "vesk send", "", "options reordered: --to --cc -> --cc --to"}}},
      {"subcommands reordered",
       [](Description& d) { std::swap(d.root.subcommands[0], d.root.subcommands[1]); },
       {{M, "vesk", "", "subcommands reordered: live send -> send live"}}},
      {"possible values reordered",
       [](Description& d) {
         // The same two values in another order: nothing is added or removed, so one metadata
         // change stands for the whole list.
         arg(list(d), "format").possible_values = {"text", "json"};
       },
       {{M, "vesk live list", "--format", "possible values reordered"}}},
      {"a conflict stated on the other side",
       [](Description& d) {
         // A conflict holds whichever of the two arguments states it, so --all and --limit still
         // exclude each other. What moved is where it is written, which gives one metadata entry
         // for each side, and not a conflict removed and another added.
         arg(list(d), "all").conflicts_with = {};
         arg(list(d), "limit").conflicts_with = {"all"};
       },
       {{M, "vesk live list", "--all", "conflict with '--limit' no longer stated here"},
        {M, "vesk live list", "--limit", "conflict with '--all' now stated here"}}},
      {"id changed, long name kept (and the references with it)",
       [](Description& d) {
         // The long name '--all' stays, and the diff pairs the arguments by it. With the id alone
         // as the key, this would look like one option removed and another added.
         arg(list(d), "all").id = "every";
         // The group has to follow the new id, or it would name an argument that is no longer
         // there. No member change is expected, as the diff sees the old and the new id as the
         // same argument.
         list(d).groups[0].args[0] = "every";
       },
       {{M, "vesk live list", "--all", "id changed from 'all' to 'every'"}}},
      {"id changed, a conflict naming it follows",
       [](Description& d) {
         arg(list(d), "limit").id = "max";
         // The conflict on --all now names 'max', which is the argument it named before.
         // References are compared by the argument they reach, so the id change on --limit is all
         // that is reported.
         arg(list(d), "all").conflicts_with = {"max"};
       },
       {{M, "vesk live list", "--limit", "id changed from 'limit' to 'max'"}}},
  });
}

// A renamed command is compared with what it was: its own changes come under its new path.
TEST(DescriptionDiff, RenamedCommandKeepsItsContents) {
  Description after = base();
  // list() goes by position, so the lines below still reach the command after its name has
  // changed.
  list(after).name = "ls";
  list(after).aliases = {{.name = "list"}};
  // This change must appear under 'vesk live ls', the new path, while the rename itself stands one
  // level up, under 'vesk live'.
  arg(list(after), "limit").default_value = "50";
  EXPECT_EQ(diff(base(), after),
            (std::vector<DescriptionChange>{
                {C, "vesk live", "subcommand 'list'",
                 "renamed to 'ls'; the old name is kept as an alias"},
                {B, "vesk live ls", "--limit", "default changed from '500' to '50'"}}));
}

// The tree's order: a command's own changes, aliases, arguments, groups, then subcommands
// depth first; what was removed stands where it stood.
TEST(DescriptionDiff, ChangesComeInTheTreesOrder) {
  // The edits are made out of order on purpose, with the last command first and the root last. The
  // expected order can then come only from the tree, not from the order of the edits.
  Description after = base();
  arg(send(after), "to").help = "Whom";
  send(after).aliases.clear();
  send(after).about = "Send it";
  send(after).groups[0].required = false;
  // The removed --limit must still be reported between --all and --format, though it is missing
  // from the new list. The lines below look their arguments up again by id, so this erase leaves
  // them no stale reference.
  list(after).args.erase(list(after).args.begin() + 1);  // --limit, between --all and --format
  arg(list(after), "format").help = "How";
  arg(list(after), "all").conflicts_with = {};
  after.root.about = "New";
  EXPECT_EQ(diff(base(), after),
            (std::vector<DescriptionChange>{
                {M, "vesk", "", "about text changed"},
                {C, "vesk live list", "--all", "no longer conflicts with '--limit'"},
                {B, "vesk live list", "--limit", "removed"},
                {M, "vesk live list", "--format", "help text changed"},
                {M, "vesk send", "", "about text changed"},
                {B, "vesk send", "alias 'deliver'", "removed"},
                {M, "vesk send", "--to", "help text changed"},
                {C, "vesk send", "group 'dest'", "no longer required"}}));
}

// A machine-made description can be huge: matching and comparing lists must not grow
// with the square of their length (this took minutes when they did).
TEST(DescriptionDiff, LongListsAreComparedInOnePass) {
  // Comparing every entry with every other would take 20000 x 20000, or 400 million, steps for
  // each list. The test sets no time limit, so a return to that shows as a very slow run and not
  // as a failed check.
  constexpr int kCount = 20000;
  Description a;
  Description b;
  CommandDescription& before = a.root;
  CommandDescription& after = b.root;
  before.args.reserve(kCount);
  after.args.reserve(kCount);
  for (int i = 0; i < kCount; ++i) {
    const std::string n = std::to_string(i);
    // Entry 5 has the id 'a5' before and 'x5' after, but the long name 'l5' in both. No id
    // matches, so the arguments can be paired by long name alone.
    before.args.push_back({.id = "a" + n, .long_name = "l" + n, .type = "Text"});
    after.args.push_back({.id = "x" + n, .long_name = "l" + n, .type = "Text"});
    // The first argument exists from the first pass on, so it can collect one value per pass. Its
    // values run v0 to v19999.
    before.args[0].possible_values.push_back("v" + n);
    // Counts down from v20000 to v1, so v1 to v19999 are in both lists but in reverse order, v0 is
    // only in the old one and v20000 only in the new one.
    after.args[0].possible_values.push_back("v" + std::to_string(kCount - i));
  }
  // Every member under its new id, in another order.
  before.groups = {{.id = "all", .multiple = true}};
  // multiple keeps this from being a one-of group, and the members are filled in below once the
  // arguments have their final order.
  after.groups = {{.id = "all", .multiple = true}};
  for (const ArgDescription& arg : before.args) before.groups[0].args.push_back(arg.id);
  // The fixed seed gives the same random numbers on every run, so a failure can be repeated.
  std::mt19937 random(7);
  // Must come after the loop above, which relies on the first argument staying in place, and
  // before the one below, which copies the shuffled order into the group. This makes both the
  // options and the group's members reordered.
  std::shuffle(after.args.begin(), after.args.end(), random);
  for (const ArgDescription& arg : after.args) after.groups[0].args.push_back(arg.id);
  // The total works out as 20000 changed ids, 2 reorderings, 1 value removed and 1 added: 20004.
  // The reversed order of the shared values adds no entry of its own.
  const auto changes = diff(a, b);
  // Each id changed, the options and the members reordered, 'v0' removed and 'v20000' added.
  EXPECT_EQ(changes.size(), kCount + 4u);
  // The one breaking change is the removal of 'v0'. A pairing that failed anywhere would add
  // removed arguments and raise this count.
  EXPECT_EQ(std::count_if(changes.begin(), changes.end(),
                          [](const DescriptionChange& c) { return c.kind == B; }),
            1);
  // The one compatible change is the added 'v20000', which leaves 20002 metadata changes for the
  // ids and the two reorderings.
  EXPECT_EQ(std::count_if(changes.begin(), changes.end(),
                          [](const DescriptionChange& c) { return c.kind == C; }),
            1);
}

// Takes the three cases in turn: metadata alone gives false, one breaking change beside it gives
// true, and an empty list gives false.
TEST(DescriptionDiff, HasBreakingLooksAtTheKinds) {
  Description after = base();
  after.root.about = "New";
  auto changes = diff(base(), after);
  EXPECT_FALSE(vesk::cmdline::has_breaking(changes));
  send(after).aliases.clear();
  changes = diff(base(), after);
  EXPECT_TRUE(vesk::cmdline::has_breaking(changes));
  EXPECT_FALSE(vesk::cmdline::has_breaking({}));
}

}  // namespace

namespace {

// A number type as the engine reads it: its name in a description, and the value a word
// gives, written back in its shortest form (nullopt where the word is refused).
struct NumberType {
  // Must be spelled as a description spells it, because the test writes it straight into an
  // argument's type.
  std::string_view name;
  std::optional<std::string> (*read)(std::string_view word);
};

// Turns a value into text so that results of different types can be compared. As a double,
// '9007199254740993' comes back as '9007199254740992', which shows the loss; as a U64 it comes
// back unchanged. A refused word gives nullopt, which equals no text.
template <class T>
std::optional<std::string> read_as(std::string_view word) {
  using Traits = vesk::cmdline::ValueTraits<T>;
  const auto value = Traits::read(word);
  if (!value) return std::nullopt;
  std::string out;
  Traits::write(out, *value);
  return out;
}

// The gate is only as good as its idea of a widening: a type change it lets through as
// compatible must keep every line a caller may have written, accepted and with the same
// value. Checked against the engine's own readers, on the words where the number types
// part: the ends of each range, 2^53 + 1 (the first integer a double rounds) and 2^63.
TEST(DescriptionDiff, ATypeWideningKeepsEveryValue) {
  // The four types make 12 ordered pairs. The words below find no loss in three of them, U32 to
  // each of the others, since every U32 value fits a U64, an I64 and a double exactly. The other
  // nine lose at least one word.
  const NumberType types[] = {{"U32", read_as<std::uint32_t>},
                              {"U64", read_as<std::uint64_t>},
                              {"I64", read_as<std::int64_t>},
                              {"F64", read_as<double>}};
  const std::string_view words[] = {"0",
                                    "1",
                                    "4294967295",
                                    "4294967296",
                                    "9007199254740993",
                                    "9223372036854775807",
                                    "9223372036854775808",
                                    "18446744073709551615",
                                    "-1",
                                    "-9223372036854775808",
                                    "1.5"};
  for (const NumberType& from : types) {
    for (const NumberType& to : types) {
      // A type paired with itself would give two equal descriptions and no change, and the size
      // check below would fail.
      if (from.name == to.name) continue;
      SCOPED_TRACE(std::string(from.name) + " -> " + std::string(to.name));
      std::string lost;  // the first word `from` takes that `to` refuses or reads otherwise
      for (const std::string_view word : words) {
        const auto before = from.read(word);
        // Words the old type refuses are skipped, as no working line could hold them. For the
        // rest, comparing the optionals covers both losses at once: a refusal is nullopt and a
        // rounded value is a different text. From I64 to U64, for example, '-1' is the first word
        // lost.
        if (before && to.read(word) != before) {
          lost = word;
          break;
        }
      }
      Description after = base();
      // The range and default of --limit stay alike on both sides, so the type is the one thing
      // that differs.
      arg(list(after), "limit").type = std::string(to.name);
      Description before = base();
      arg(list(before), "limit").type = std::string(from.name);
      const auto changes = diff(before, after);
      // Fatal, because the next check reads the first change and there must be one.
      ASSERT_EQ(changes.size(), 1u);
      // Checks both directions: a pair that loses a word must be breaking, and a pair that loses
      // none must not be. A diff that is too strict fails here just as one that is too lenient
      // does.
      EXPECT_EQ(changes[0].kind == B, !lost.empty())
          << changes[0].message << "; a word lost: '" << lost << "'";
    }
  }
}

// The two a caller meets first when a count becomes signed or a float: the diff calls
// them breaking, and the readers show why.
TEST(DescriptionDiff, AnUnsignedCountBecomingSignedOrFloatBreaks) {
  // base() gives --limit the type U32, whose move to I64 is a widening, so the old side needs its
  // own copy with U64.
  Description u64 = base();
  arg(list(u64), "limit").type = "U64";
  for (const std::string_view to : {"I64", "F64"}) {
    Description after = base();
    arg(list(after), "limit").type = std::string(to);
    EXPECT_EQ(
        diff(u64, after),
        (std::vector<DescriptionChange>{{B, "vesk live list", "--limit",
                                         "type changed from 'U64' to '" + std::string(to) + "'"}}));
  }
  // This word is 2^63, which fits a U64. The largest I64 is one less, 9223372036854775807, so the
  // same word has no I64 value.
  EXPECT_EQ(read_as<std::uint64_t>("9223372036854775808"), "9223372036854775808");
  EXPECT_EQ(read_as<std::int64_t>("9223372036854775808"), std::nullopt);  // above 2^63: refused
  // 2^53 + 1 lies halfway between two doubles and rounds to the even one, 2^53. The word is
  // accepted but its value has changed, which is why accepting a word is not enough for a
  // widening.
  EXPECT_EQ(read_as<double>("9007199254740993"), "9007199254740992");     // above 2^53: rounded
}

}  // namespace
