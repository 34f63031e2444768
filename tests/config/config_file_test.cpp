// SPDX-License-Identifier: MIT
// File: tests/config/config_file_test.cpp
//
// A TOML file as the engine's value source: what each TOML type becomes, where a value
// comes from (line, environment, file, default), and every way a file is refused, each
// error naming the place in the file.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include <vesk/config/config_file.h>
#include "environment.h"

namespace {

namespace cmdline = vesk::cmdline;
using cmdline::ErrorKind;
using cmdline::ValueOrigin;
using vesk::config::ConfigFile;

// The row for a refused sort value expects these words in this order in the message, so a change
// here has to be made there too.
constexpr std::string_view kSorts[] = {"created", "priority", "due"};

// todo [--limit N] [--[no-]color] [-v...] [--tag T]... [--ratio R] [--sort S] [QUERY]
//      add [--title T] | live start [--port P] <ID>
cmdline::Command build(cmdline::Arena& arena) {
  // The tree is built in the caller's arena, and the tests that free that arena build a second
  // tree before they parse. Every test row builds a tree of its own, so no state passes from one
  // row to the next through the grammar.
  cmdline::Command root(arena, "todo");
  // limit is the one argument with a range, a default and an environment variable, so the tests of
  // precedence and of refused values lean on it. The other options each stand for one kind of TOML
  // value: a boolean, a count, a list, a float, and a string from a fixed set.
  root.arg(cmdline::Arg("limit")
               .long_name("limit")
               .value_type<std::uint64_t>()
               .range(1, 100)
               .default_value("10")
               .env("VESK_CONFIG_TEST_LIMIT"))
      .arg(cmdline::Arg("color").long_name("color").action(cmdline::ArgAction::SetTrue).negatable())
      .arg(cmdline::Arg("verbose").short_name('v').long_name("verbose").action(
          cmdline::ArgAction::Count))
      .arg(cmdline::Arg("tag").long_name("tag").action(cmdline::ArgAction::Append))
      .arg(cmdline::Arg("ratio").long_name("ratio").value_type<double>())
      .arg(cmdline::Arg("sort").long_name("sort").possible_values(kSorts))
      .arg(cmdline::Arg("query"));
  cmdline::Command add(arena, "add");
  add.arg(cmdline::Arg("title").long_name("title"));
  cmdline::Command live(arena, "live");
  cmdline::Command start(arena, "start");
  start.arg(cmdline::Arg("port").long_name("port").value_type<std::uint32_t>())
      .arg(cmdline::Arg("id").required());
  // The innermost command is attached first, so live already holds start when the root takes it.
  live.subcommand(start);
  root.subcommand(add).subcommand(live);
  return root;
}

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words{"todo"};
  while (!line.empty()) {
    // Without a blank left, find gives npos and substr(0, npos) takes the whole rest as the last
    // word.
    const std::size_t blank = line.find(' ');
    words.push_back(line.substr(0, blank));
    // The npos case needs its own branch: npos + 1 wraps to 0, so substr would give the same line
    // back and the loop would not end.
    line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
  }
  return words;
}

// The matches of the command `path` ("", "add", "live start") within `root`.
cmdline::Matches descend(cmdline::Matches root, std::string_view path) {
  for (const std::string_view name : words_of(path)) {
    // words_of puts the program name first, and the root's matches are already in hand. An empty
    // path therefore returns the root itself.
    if (name == "todo") continue;
    auto sub = root.take_subcommand();
    // A function that returns a value cannot use ASSERT, so a missing subcommand is recorded as a
    // failure here and the matches reached so far are returned. The caller's own checks then run
    // on those.
    EXPECT_TRUE(sub.has_value() && sub->name == name) << "no subcommand " << name;
    if (!sub) return root;
    root = sub->matches;
  }
  return root;
}

// The value(s) of `id` taken as its type and written back, lists joined by ','.
std::string taken(cmdline::Matches& m, std::string_view id) {
  // Two layers are opened in turn: the outer one holds an error when the value cannot be had as
  // the type asked for, the inner one is empty when the argument has no value. Each gets a text of
  // its own, so a failed comparison shows which it was.
  auto show = [](const auto& value) {
    if (!value) return std::string("error: ") + value.error().message();
    if (!value->has_value()) return std::string("<none>");
    // Room enough for any 64-bit integer and for the shortest form of a double, which is what
    // to_chars writes without a format: 0.1 gives "0.1", 2.0 gives "2" and -1.5e300 gives
    // "-1.5e+300". It writes no terminating zero, so the string is cut at the returned end.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, **value).ptr;
    return std::string(buffer, end);
  };
  // The id decides the type asked for, which has to be the one build() declares. A count such as
  // verbose is taken as a 64-bit integer. An id added to the grammar with a type other than text
  // needs a branch here.
  if (id == "limit" || id == "verbose") return show(m.take_one<std::uint64_t>(id));
  if (id == "port") return show(m.take_one<std::uint32_t>(id));
  if (id == "ratio") return show(m.take_one<double>(id));
  if (id == "color") {
    auto b = m.take_one<bool>(id);
    return b && *b ? (**b ? "true" : "false") : "<none>";
  }
  if (id == "tag") {
    auto list = m.take_many<std::string>(id);
    if (!list || !*list) return "<none>";
    std::string joined;
    // The comma goes in front of a word once something has been joined, so "a" and "b c" give "a,b
    // c" with none at the end.
    for (const std::string& word : **list) joined += (joined.empty() ? "" : ",") + word;
    return joined;
  }
  // Every id not named above is taken as text, which covers sort, title, query and the id of
  // start.
  auto text = m.take_one<std::string>(id);
  return text && *text ? **text : "<none>";
}

struct ValueRow {
  std::string_view toml;
  std::string_view line;     // the words after "todo"
  std::string_view command;  // whose argument: "", "add", "live start"
  std::string_view id;
  std::string_view value;
  ValueOrigin origin;
};

// Rows that share a file and differ in the line show that the line replaces the file's value and
// is not added to it: verbose = 3 with -v counts 1, not 4, and the tags a and b with --tag x leave
// only x. A false in the file is a value as well, with Source as its origin. The integer 2 is
// accepted for the float ratio.
constexpr ValueRow kValueRows[] = {
    {"limit = 7", "", "", "limit", "7", ValueOrigin::Source},
    {"", "", "", "limit", "10", ValueOrigin::Default},
    {"limit = 7", "--limit 3", "", "limit", "3", ValueOrigin::CommandLine},
    {"color = true", "", "", "color", "true", ValueOrigin::Source},
    {"color = true", "--no-color", "", "color", "false", ValueOrigin::CommandLine},
    {"color = false", "", "", "color", "false", ValueOrigin::Source},
    {"verbose = 3", "", "", "verbose", "3", ValueOrigin::Source},
    {"verbose = 3", "-v", "", "verbose", "1", ValueOrigin::CommandLine},
    {"tag = [\"a\", \"b c\"]", "", "", "tag", "a,b c", ValueOrigin::Source},
    {"tag = [\"a\", \"b\"]", "--tag x", "", "tag", "x", ValueOrigin::CommandLine},
    // No values is no value: the default (none for a list) stands.
    {"tag = []", "", "", "tag", "<none>", ValueOrigin::None},
    {"ratio = 0.1", "", "", "ratio", "0.1", ValueOrigin::Source},
    {"ratio = 2", "", "", "ratio", "2", ValueOrigin::Source},
    {"ratio = -1.5e300", "", "", "ratio", "-1.5e+300", ValueOrigin::Source},
    {"sort = \"due\"", "", "", "sort", "due", ValueOrigin::Source},
    {"[add]\ntitle = \"milk\"", "add", "add", "title", "milk", ValueOrigin::Source},
    {"[add]\ntitle = \"milk\"", "add --title eggs", "add", "title", "eggs",
     ValueOrigin::CommandLine},
    // A table of a command beside the path, and the root's keys under a subcommand.
    {"limit = 5\n[add]\ntitle = \"x\"", "live start 7", "", "limit", "5", ValueOrigin::Source},
    {"[live.start]\nport = 8080", "live start 7", "live start", "port", "8080",
     ValueOrigin::Source},
    {"live.start.port = 8080", "live start 7", "live start", "port", "8080", ValueOrigin::Source},
    {"[live]\n[live.start]\nport = 1", "live start 7", "live start", "id", "7",
     ValueOrigin::CommandLine},
};

// Each row twice: parsed with the tree the file was loaded against, and with the same
// grammar built again in another arena, the first one gone by then.
TEST(ConfigFile, ValuesOfEachTypeAndWhereTheyCameFrom) {
  for (const bool rebuilt : {false, true}) {
    for (const ValueRow& row : kValueRows) {
      SCOPED_TRACE(std::string(rebuilt ? "rebuilt | " : "") + std::string(row.toml) + " | " +
                   std::string(row.line));
      // Held by pointer so that it can be destroyed in the middle of the test, while config lives
      // on.
      auto first = std::make_unique<cmdline::Arena>();
      const cmdline::Command loaded_with = build(*first);
      auto config = ConfigFile::parse(loaded_with, row.toml, "todo.toml");
      ASSERT_TRUE(config.has_value()) << config.error().debug_string();
      cmdline::Arena second;
      // From here on loaded_with must not be used in the rebuilt round. A config that still
      // pointed into the first arena would read freed memory in the parse below.
      if (rebuilt) first.reset();
      const cmdline::Command root = rebuilt ? build(second) : loaded_with;
      const std::vector<std::string_view> argv = words_of(row.line);
      auto m = root.try_parse(argv, *config);
      ASSERT_TRUE(m.has_value()) << m.error().debug_string();
      // The origin and the value are both checked, since a right value alone could have come from
      // another source.
      cmdline::Matches here = descend(*m, row.command);
      EXPECT_EQ(here.origin(row.id), row.origin);
      EXPECT_EQ(taken(here, row.id), row.value);
    }
  }
}

// A tree built otherwise than the one the file was checked against gets a value only
// where it has the same place for it: the command path and the option's long name, with
// the same TOML type. Everything else is left out, never handed to another argument.
TEST(ConfigFile, ATreeBuiltOtherwiseGetsOnlyWhatHasTheSamePlace) {
  // todo [--limit TEXT] [--sort S (id key)] [--rate R (id ratio)] [--tag T] [--color]
  //      new [--title T] | start [--port P] <ID> | live start [--port TEXT] <ID>
  const auto other = [](cmdline::Arena& arena) {
    // Each argument departs from its twin in build(), and the rows pick those departures one by
    // one: limit is text, sort has another id, ratio another long name, tag holds one value, color
    // has no negation. The command add is called new, and start exists twice, at the top level
    // with a numeric port and under live with a text one.
    cmdline::Command root(arena, "todo");
    root.arg(cmdline::Arg("limit").long_name("limit"))
        .arg(cmdline::Arg("key").long_name("sort"))
        .arg(cmdline::Arg("ratio").long_name("rate").value_type<double>())
        .arg(cmdline::Arg("tag").long_name("tag"))
        .arg(cmdline::Arg("color").long_name("color").action(cmdline::ArgAction::SetTrue));
    cmdline::Command add(arena, "new");
    add.arg(cmdline::Arg("title").long_name("title"));
    cmdline::Command start(arena, "start");
    start.arg(cmdline::Arg("port").long_name("port").value_type<std::uint32_t>())
        .arg(cmdline::Arg("id").required());
    cmdline::Command live(arena, "live");
    cmdline::Command live_start(arena, "start");
    live_start.arg(cmdline::Arg("port").long_name("port")).arg(cmdline::Arg("id").required());
    live.subcommand(live_start);
    root.subcommand(add).subcommand(start).subcommand(live);
    return root;
  };
  // An empty value stands for a key that finds no place in the other tree. The file still loads,
  // because it is checked against build() and not against the tree that parses.
  struct Row {
    std::string_view toml;
    std::string_view line;
    std::string_view command;
    std::string_view id;
    std::string_view value;  // taken as text; "" when none
  };
  const Row rows[] = {
      // The same place: found, whatever the argument's id.
      {"sort = \"due\"", "", "", "key", "due"},
      {"color = false", "", "", "color", "false"},  // negatable or not, a boolean
      // Another TOML type, a list against one value, another long name, another path.
      {"limit = 7", "", "", "limit", ""},
      {"live.start.port = 80", "live start 7", "live start", "port", ""},
      {"tag = [\"a\"]", "", "", "tag", ""},
      {"ratio = 0.5", "", "", "ratio", ""},
      {"[add]\ntitle = \"x\"", "new", "new", "title", ""},
      {"[live.start]\nport = 1", "start 7", "start", "port", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.toml) + " | " + std::string(row.line));
    cmdline::Arena first;
    // The tree given to parse is a temporary, but its arena lasts until the end of the row, so
    // this test is about the shape of the trees and not about their lifetime.
    auto config = ConfigFile::parse(build(first), row.toml, "todo.toml");
    ASSERT_TRUE(config.has_value()) << config.error().debug_string();
    cmdline::Arena second;
    const std::vector<std::string_view> argv = words_of(row.line);
    auto m = other(second).try_parse(argv, *config);
    ASSERT_TRUE(m.has_value()) << m.error().debug_string();
    cmdline::Matches here = descend(*m, row.command);
    if (row.value.empty()) {
      // Only the file is ruled out as the source. That the parse above succeeded shows that a key
      // without a place is passed over and not reported.
      EXPECT_NE(here.origin(row.id), ValueOrigin::Source);
      continue;
    }
    EXPECT_EQ(here.origin(row.id), ValueOrigin::Source);
    if (row.id == "color") {
      // The result is an optional compared with false, and an empty optional does not equal false.
      // A missing value therefore fails here and does not pass as a color switched off.
      EXPECT_EQ(here.take_one<bool>(row.id).value(), false);
    } else {
      EXPECT_EQ(here.take_one<std::string>(row.id).value(), row.value);
    }
  }
}

// A file read from a subcommand on holds that command's keys at its top level, and
// serves the tree that subcommand is part of, built again.
TEST(ConfigFile, AFileForASubcommandServesItsPlaceInTheTree) {
  auto first = std::make_unique<cmdline::Arena>();
  // The search starts from a temporary root, and the command found is kept. It is good only as
  // long as the first arena, which is freed once the file has been parsed.
  const std::optional<cmdline::Command> live = build(*first).find_subcommand("live");
  ASSERT_TRUE(live.has_value());
  // With live as the starting command, the table is [start] and not [live.start]. The config has
  // to remember that its top level lies under live for the lookup below to succeed.
  auto config = ConfigFile::parse(*live, "[start]\nport = 3", "live.toml");
  ASSERT_TRUE(config.has_value()) << config.error().debug_string();
  first.reset();
  cmdline::Arena second;
  const std::vector<std::string_view> argv = words_of("live start 7");
  // The line is parsed from the root of a new tree, where the port is reached as live, then start.
  // A lookup that took the file's keys as the root's own would look for start at the top level and
  // find none.
  auto m = build(second).try_parse(argv, *config);
  ASSERT_TRUE(m.has_value()) << m.error().debug_string();
  cmdline::Matches start = descend(*m, "live start");
  EXPECT_EQ(start.origin("port"), ValueOrigin::Source);
  EXPECT_EQ(taken(start, "port"), "3");
}

TEST(ConfigFile, TheLineWinsOverTheEnvironmentOverTheFileOverTheDefault) {
  struct Row {
    const char* env;  // nullptr: unset
    std::string_view file;
    std::string_view line;
    std::string_view value;
    ValueOrigin origin;
  };
  // The rows take away one source after another, the strongest first, and each time the next one
  // has to win. The four numbers differ, so the value alone already tells which source gave it.
  const Row rows[] = {
      {"40", "limit = 30", "--limit 50", "50", ValueOrigin::CommandLine},
      {"40", "limit = 30", "", "40", ValueOrigin::Environment},
      {"", "limit = 30", "", "30", ValueOrigin::Source},  // an empty variable counts as unset
      {nullptr, "limit = 30", "", "30", ValueOrigin::Source},
      {nullptr, "", "", "10", ValueOrigin::Default},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.env ? row.env : "unset") + " | " + std::string(row.file) + " | " +
                 std::string(row.line));
    // The environment belongs to the whole process, so a row without a variable has to clear what
    // the row before it set. This is done before the tree is built and parsed.
    if (row.env != nullptr)
      vesk_test::set_env("VESK_CONFIG_TEST_LIMIT", row.env);
    else
      vesk_test::unset_env("VESK_CONFIG_TEST_LIMIT");
    cmdline::Arena arena;
    const cmdline::Command root = build(arena);
    auto config = ConfigFile::parse(root, row.file, "todo.toml");
    ASSERT_TRUE(config.has_value()) << config.error().debug_string();
    const std::vector<std::string_view> argv = words_of(row.line);
    auto m = root.try_parse(argv, *config);
    ASSERT_TRUE(m.has_value()) << m.error().debug_string();
    EXPECT_EQ(m->origin("limit"), row.origin);
    EXPECT_EQ(taken(*m, "limit"), row.value);
  }
  // Clears the variable for the tests that run later in this process, where it would override the
  // limit of their files.
  vesk_test::unset_env("VESK_CONFIG_TEST_LIMIT");
}

// Gives the first entry of that kind, or an empty string when the error carries none. The rows
// below use the same empty string for an error without a tip.
std::string context_of(const cmdline::Error& e, cmdline::ContextKind kind) {
  for (const cmdline::ContextEntry& entry : e.context())
    if (entry.kind == kind) return entry.value;
  return {};
}

// A row holds a file with one fault and the whole message expected for it. The message has to
// match to the last character, position included.
struct FileErrorRow {
  std::string_view toml;
  std::string_view message;
  std::string_view tip;  // a suggested option (SuggestedArg) or "[sub]" for a subcommand
};

TEST(ConfigFile, UnknownKeysAndWrongTypesNameThePlaceInTheFile) {
  // Lines and columns count from 1. An unknown key is placed at the key, so [ad] gives column 2,
  // behind the bracket. A wrong type is placed at the value: in limit = "7" eight characters come
  // first, which gives column 9. A wrong element of an array is placed at the element, and a
  // header that makes a table of an option at the header's own bracket.
  const FileErrorRow rows[] = {
      {"limt = 3", "todo.toml:1:1: unknown key 'limt' at the top level", "limit"},
      {"limit = 3\n\n  colr = true", "todo.toml:3:3: unknown key 'colr' at the top level", "color"},
      {"[add]\ntitel = \"x\"", "todo.toml:2:1: unknown key 'titel' in [add]", "title"},
      {"[ad]\ntitle = \"x\"", "todo.toml:1:2: unknown key 'ad' at the top level", "[add]"},
      {"[live.strat]\nport = 1", "todo.toml:1:7: unknown key 'strat' in [live]", "[start]"},
      {"[live.start]\nprot = 1", "todo.toml:2:1: unknown key 'prot' in [live.start]", "port"},
      // Positionals, built-ins and far-off words are no keys, and get no tip.
      {"query = \"x\"", "todo.toml:1:1: unknown key 'query' at the top level", ""},
      {"[live.start]\nid = \"x\"", "todo.toml:2:1: unknown key 'id' in [live.start]", ""},
      {"help = true", "todo.toml:1:1: unknown key 'help' at the top level", ""},
      {"\"\\u0007bell\" = 1", "todo.toml:1:1: unknown key '\\u{7}bell' at the top level", ""},

      {"limit = \"7\"", "todo.toml:1:9: 'limit' takes an integer (U64), not a string", ""},
      {"limit = 1979-05-27", "todo.toml:1:9: 'limit' takes an integer (U64), not a date", ""},
      {"limit = 2.5", "todo.toml:1:9: 'limit' takes an integer (U64), not a float", ""},
      {"limit = { a = 1 }", "todo.toml:1:9: 'limit' takes an integer (U64), not a table", ""},
      {"[limit]\na = 1", "todo.toml:1:1: 'limit' takes an integer (U64), not a table", ""},
      {"color = 1", "todo.toml:1:9: 'color' takes a boolean, not an integer", ""},
      {"color = \"true\"", "todo.toml:1:9: 'color' takes a boolean, not a string", ""},
      {"verbose = true", "todo.toml:1:11: 'verbose' takes an integer (a count), not a boolean", ""},
      {"ratio = \"0.5\"", "todo.toml:1:9: 'ratio' takes a number (F64), not a string", ""},
      {"sort = [\"due\"]", "todo.toml:1:8: 'sort' takes a string (Text), not an array", ""},
      {"tag = \"a\"", "todo.toml:1:7: 'tag' takes an array of strings (Text), not a string", ""},
      {"tag = [\"a\",\n  2]",
       "todo.toml:2:3: 'tag' takes an array of strings (Text), not an array holding an integer",
       ""},
      {"add = 3",
       "todo.toml:1:7: 'add' takes a table (of that subcommand's options), not an integer", ""},
      {"[[add]]\ntitle = \"x\"",
       "todo.toml:1:1: 'add' takes a table (of that subcommand's options), not an array", ""},
  };
  for (const FileErrorRow& row : rows) {
    SCOPED_TRACE(row.toml);
    cmdline::Arena arena;
    const cmdline::Command root = build(arena);
    auto config = ConfigFile::parse(root, row.toml, "todo.toml");
    // These faults are found while the file is loaded, before there is any command line to parse.
    ASSERT_FALSE(config.has_value());
    const cmdline::Error& e = config.error();
    EXPECT_EQ(e.kind(), ErrorKind::ConfigFile);
    EXPECT_EQ(e.subject(), "todo.toml");
    EXPECT_EQ(e.message(), row.message);
    EXPECT_EQ(context_of(e, cmdline::ContextKind::Origin),
              row.message.substr(0, row.message.find(": ")));
    // An option and a subcommand are suggested under different context kinds. The subcommand is
    // put in brackets, as its table is written in the file, so that one column of the rows can
    // hold either.
    std::string tip = context_of(e, cmdline::ContextKind::SuggestedArg);
    if (const std::string sub = context_of(e, cmdline::ContextKind::SuggestedSubcommand);
        !sub.empty())
      tip = "[" + sub + "]";
    EXPECT_EQ(tip, row.tip);
  }
}

TEST(ConfigFile, TheTipShowsWhenTheErrorIsPrinted) {
  cmdline::Arena arena;
  const cmdline::Command root = build(arena);
  // The value has the wrong type for title as well, but the key is unknown, so there is no
  // argument to check it against and only the key is reported.
  auto config = ConfigFile::parse(root, "[add]\ntitel = 1", "todo.toml");
  ASSERT_FALSE(config.has_value());
  // The tip is no part of the message, which the rows above compare without it. It is added when
  // the error is printed, and names the key as the file would spell it, without dashes.
  EXPECT_EQ(config.error().to_string().value(),
            "error: todo.toml:2:1: unknown key 'titel' in [add]\n"
            "\n  tip: a similar argument exists: 'title'\n"
            "\nFor more information, try '--help'.\n");
}

TEST(ConfigFile, ANonTomlTextIsASyntaxErrorAtItsPlace) {
  // A key without a value, a key given twice, a table header left open, and a string holding the
  // byte 0xff, which cannot occur in UTF-8.
  const std::string_view texts[] = {"limit = ", "limit = 1\nlimit = 2", "[add\n", "x = \"\xff\""};
  for (const std::string_view text : texts) {
    SCOPED_TRACE(text);
    cmdline::Arena arena;
    auto config = ConfigFile::parse(build(arena), text, "todo.toml");
    ASSERT_FALSE(config.has_value());
    EXPECT_EQ(config.error().kind(), ErrorKind::ConfigFile);
    EXPECT_EQ(config.error().subject(), "todo.toml");
    // Only the file name in front and the fixed phrase are checked. The exact place and the words
    // of the TOML parser between and after them are left open.
    EXPECT_TRUE(config.error().message().starts_with("todo.toml:"));
    EXPECT_NE(config.error().message().find(": not valid TOML: "), std::string::npos)
        << config.error().message();
  }
}

TEST(ConfigFile, AFileThatCannotBeReadIsAnError) {
  cmdline::Arena arena;
  const cmdline::Command root = build(arena);
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string missing = (folder / "vesk-config-test-no-such-file.toml").string();
  struct Row {
    std::string path;
    std::string reason;
  };
  // The two paths fail for different reasons: one names nothing, the other exists but is no file
  // to read. The reasons are the system's texts for ENOENT and EISDIR as Linux words them.
  const Row rows[] = {{missing, "No such file or directory"}, {folder.string(), "Is a directory"}};
  for (const Row& row : rows) {
    auto config = ConfigFile::load(root, row.path);
    ASSERT_FALSE(config.has_value());
    EXPECT_EQ(config.error().kind(), ErrorKind::ConfigFile);
    // The subject is the path exactly as it was given to load, and the message quotes the same
    // path.
    EXPECT_EQ(config.error().subject(), row.path);
    EXPECT_EQ(config.error().message(),
              "cannot read the config file '" + row.path + "': " + row.reason);
  }
}

TEST(ConfigFile, ValuesTheArgumentRefusesFailTheParseWithTheirPlace) {
  struct Row {
    std::string_view toml;
    std::string_view line;
    std::string_view message;
  };
  // Each value has the TOML type its argument takes, so loading accepts it, and the argument's own
  // rules refuse it later. A negative integer is still an integer to TOML, 5000000000 is past the
  // 4294967295 a 32-bit port can hold, and inf is a valid TOML float.
  const Row rows[] = {
      {"limit = -1", "",
       "invalid value '-1' for '--limit <LIMIT>': invalid digit found in string "
       "(from todo.toml:1:9)"},
      {"limit = 500", "",
       "invalid value '500' for '--limit <LIMIT>': not in the range 1 to 100 "
       "(from todo.toml:1:9)"},
      {"\n\nsort = \"never\"", "",
       "invalid value 'never' for '--sort <SORT>': expected one of 'created', 'priority', 'due' "
       "(from todo.toml:3:8)"},
      {"[live.start]\nport = 5000000000", "live start 7",
       "invalid value '5000000000' for '--port <PORT>': number too large to fit in target type "
       "(from todo.toml:2:8)"},
      {"ratio = inf", "",
       "invalid value 'inf' for '--ratio <RATIO>': invalid float literal "
       "(from todo.toml:1:9)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.toml);
    cmdline::Arena arena;
    const cmdline::Command root = build(arena);
    auto config = ConfigFile::parse(root, row.toml, "todo.toml");
    // Loading has to succeed here: the failure under test belongs to try_parse.
    ASSERT_TRUE(config.has_value()) << config.error().debug_string();
    const std::vector<std::string_view> argv = words_of(row.line);
    auto m = root.try_parse(argv, *config);
    ASSERT_FALSE(m.has_value());
    EXPECT_EQ(m.error().message(), row.message);
    EXPECT_EQ(context_of(m.error(), cmdline::ContextKind::Origin),
              row.message.substr(row.message.rfind("(from ") + 6,
                                 row.message.size() - row.message.rfind("(from ") - 7));
  }
}

// The words find() hands out stay where they were through moves of the ConfigFile:
// short values, whose bytes a moved std::string would carry along, included.
TEST(ConfigFile, ValuesOutliveMovesOfTheFile) {
  cmdline::Arena arena;
  const cmdline::Command root = build(arena);
  auto parsed = ConfigFile::parse(root, "tag = [\"a\", \"b\"]\nsort = \"due\"", "t.toml");
  ASSERT_TRUE(parsed.has_value());
  std::vector<ConfigFile> files;
  // This first move comes before the parse, so the matches are made from the config in the vector.
  files.push_back(std::move(*parsed));
  const std::vector<std::string_view> argv = words_of("");
  auto m = root.try_parse(argv, files.front());
  ASSERT_TRUE(m.has_value()) << m.error().debug_string();
  // Each turn moves the contents from the last element into a new one behind it. After eight turns
  // there are nine elements, and only the last still holds the file.
  for (int i = 0; i < 8; ++i) files.push_back(std::move(files.back()));  // the vector regrows
  ConfigFile last = std::move(files.back());
  // The matches were made before these moves and are read only now, so words that had changed
  // their address would show up here.
  EXPECT_EQ(taken(*m, "tag"), "a,b");
  EXPECT_EQ(taken(*m, "sort"), "due");
  EXPECT_EQ(last.name(), "t.toml");
  const cmdline::Arg* sort = root.find_arg("sort");
  ASSERT_NE(sort, nullptr);
  ASSERT_TRUE(last.find(root, *sort).has_value());
  EXPECT_EQ(last.find(root, *sort)->words.front(), "due");
  EXPECT_EQ(last.find(root, *sort)->origin, "t.toml:2:8");
  EXPECT_FALSE(files.front().find(root, *sort).has_value());  // moved from: holds nothing
}

TEST(ConfigFile, LoadReadsTheFileAndNamesItByItsPath) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "vesk-config-test-load.toml").string();
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // file before load opens it.
  std::ofstream(path) << "# the defaults\nlimit = 20\n\n[add]\ntitle = \"bread\"\n";
  cmdline::Arena arena;
  const cmdline::Command root = build(arena);
  auto config = ConfigFile::load(root, path);
  // Removed before the first check, so a failing one leaves no file behind. It also means that all
  // that follows works from what load has read.
  std::filesystem::remove(path);
  ASSERT_TRUE(config.has_value()) << config.error().debug_string();
  EXPECT_EQ(config->name(), path);
  // 200 is above the range of 1 to 100. The valid 20 in the file does not step in for a refused
  // value on the line.
  const std::vector<std::string_view> argv = words_of("--limit 200 add");
  auto m = root.try_parse(argv, *config);
  ASSERT_FALSE(m.has_value());  // the line's value is checked as ever
  const std::vector<std::string_view> good = words_of("add");
  // The same config serves a second parse after one that failed.
  m = root.try_parse(good, *config);
  ASSERT_TRUE(m.has_value()) << m.error().debug_string();
  EXPECT_EQ(taken(*m, "limit"), "20");
  cmdline::Matches add = descend(*m, "add");
  EXPECT_EQ(taken(add, "title"), "bread");
  const cmdline::Arg* limit = root.find_arg("limit");
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(config->find(root, *limit)->origin, path + ":2:9");
}

}  // namespace
