// SPDX-License-Identifier: MIT
// File: tests/cmdline/description_test.cpp
//
// A tree as data: what describe takes from a tree, the JSON it is written as (bytes that
// do not change from run to run, numbers that read back exactly), and what reading one
// back refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <vesk/cmdline/cmdline.h>
#include <vesk/cmdline/description.h>

#include "every_attribute.h"

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::Command;
using vesk::cmdline::Description;
using vesk::cmdline::ErrorKind;

// Checks the description API in both directions: describe turns a Command tree into a Description,
// to_json writes it, and description_from_json reads it back or returns an error with a position.
// Two sources feed the tests: the tree from every_attribute::build covers the attributes and the
// round trip, while small_description supplies hand-written JSON that each reader test completes
// or edits. Tests share no state, since each one that builds a tree makes its own Arena first and
// passes it to the tree's commands. ASSERT guards come before dereferences and loops go on to
// further rows only while these hold.
TEST(Description, TakesEveryAttributeFromTheTree) {
  vesk::cmdline::Arena arena;
  const auto d = vesk::cmdline::describe(every_attribute::build(arena));
  ASSERT_TRUE(d.has_value());
  const auto& root = d->root;
  EXPECT_EQ(root.name, "prog");
  EXPECT_EQ(root.version, "2.0.1");
  EXPECT_TRUE(root.help_on_empty && root.response_files);
  EXPECT_EQ(root.args[0].action, ArgAction::Count);
  EXPECT_TRUE(root.args[1].negatable);
  EXPECT_EQ(root.args[1].env, "PROG_COLOR");
  EXPECT_EQ(root.args[1].default_value, "true");
  EXPECT_TRUE(root.args[2].hide_env_value);

  // The indexes below are positions in the lists of the built tree, so an argument inserted
  // earlier in every_attribute::build shifts every later one here.
  const auto& send = root.subcommands[0];
  ASSERT_EQ(send.aliases.size(), 1u);
  EXPECT_EQ(send.aliases[0].name, "deliver");
  EXPECT_TRUE(send.aliases[0].hidden);
  EXPECT_TRUE(send.args[0].is_positional() && send.args[0].required);
  EXPECT_TRUE(send.args[1].trailing);
  // ASSERT rather than EXPECT, because the next check dereferences the optional range and must not
  // run when it is empty.
  ASSERT_TRUE(send.args[2].range.has_value());
  // The bound is compared as long double: a plain double has 53 bits of precision and would round
  // 2^64-1 up to 2^64.
  EXPECT_EQ(send.args[2].range->max,
            static_cast<long double>(std::numeric_limits<std::uint64_t>::max()));
  EXPECT_EQ(send.args[5].type, "Level");
  EXPECT_EQ(send.args[5].possible_values, (std::vector<std::string>{"low", "high"}));
  EXPECT_EQ(send.args[9].requires_args, (std::vector<std::string>{"due"}));
  EXPECT_EQ(send.args[11].required_unless, (std::vector<std::string>{"template"}));
  EXPECT_EQ(send.args[13].conflicts_with, (std::vector<std::string>{"plain"}));
  ASSERT_EQ(send.groups.size(), 2u);
  EXPECT_TRUE(send.groups[0].required && !send.groups[0].multiple);
  EXPECT_EQ(send.groups[0].args, (std::vector<std::string>{"to", "out"}));

  const auto& admin = root.subcommands[1];
  EXPECT_TRUE(admin.hidden && admin.subcommand_required);
  EXPECT_EQ(admin.subcommands[0].name, "purge");
}

TEST(Description, TheBinNameNamesTheRoot) {
  vesk::cmdline::Arena arena;
  Command root(arena, "tool");
  // bin_name is set after construction and wins over the constructor's name, so the description
  // says "tool-2", not "tool".
  root.bin_name("tool-2");
  EXPECT_EQ(vesk::cmdline::describe(root)->root.name, "tool-2");
}

// The layout is the contract of a committed file: every member, in its order, always.
TEST(Description, JsonOfASmallTreeIsExactlyThis) {
  vesk::cmdline::Arena arena;
  Command root(arena, "t");
  // Only a few attributes are set, so the expected text also pins how unset ones are written: null
  // for the default and env, [] for lists, "" for texts. The help holds real quotes and a real
  // newline to exercise escaping.
  root.arg(Arg("n").long_name("n").short_name('n').value_type<std::uint32_t>().range(1, 9).help(
      "a \"count\"\n"));
  const auto json = vesk::cmdline::describe_json(root);
  ASSERT_TRUE(json.has_value());
  // Inside the raw string, \" and \n are the two-character JSON escapes, not C++ ones. The text
  // ends with a newline after the last brace, which is part of the comparison.
  EXPECT_EQ(*json, R"({
  "schema": 1,
  "command": {
    "name": "t",
    "about": "",
    "version": "",
    "hidden": false,
    "subcommand_required": false,
    "help_on_empty": false,
    "response_files": false,
    "aliases": [],
    "args": [
      {
        "id": "n",
        "long": "n",
        "short": "n",
        "positional": false,
        "value_name": "",
        "type": "U32",
        "action": "set",
        "default": null,
        "possible_values": [],
        "required": false,
        "one_or_more": false,
        "trailing": false,
        "negatable": false,
        "conflicts_with": [],
        "requires": [],
        "required_unless": [],
        "env": null,
        "hide_env_value": false,
        "range": {"min": 1, "max": 9},
        "help": "a \"count\"\n"
      }
    ],
    "groups": [],
    "subcommands": []
  }
}
)");
}

TEST(Description, ReadsBackAsTheSameValueAndWritesTheSameBytes) {
  vesk::cmdline::Arena arena;
  const auto described = vesk::cmdline::describe(every_attribute::build(arena));
  ASSERT_TRUE(described.has_value());
  const auto json = vesk::cmdline::to_json(*described);
  ASSERT_TRUE(json.has_value());
  // Range bounds at the edges of their types are written exactly.
  EXPECT_NE(json->find(R"("range": {"min": 0, "max": 18446744073709551615})"), std::string::npos);
  EXPECT_NE(json->find(R"("range": {"min": -9223372036854775808, "max": 0})"), std::string::npos);
  // 0.1 has no exact binary form; it must come out as the short text that reads back to the same
  // double, not as a long run of digits.
  EXPECT_NE(json->find(R"("range": {"min": 0.1, "max": 1.5})"), std::string::npos);
  // Quotes, backslash and tab are escaped, while é stays as plain UTF-8.
  EXPECT_NE(json->find(R"("about": "A tool with \"quotes\", a back\\slash,\ta tab and café")"),
            std::string::npos);

  const auto read = vesk::cmdline::description_from_json(*json);
  ASSERT_TRUE(read.has_value()) << read.error().message();
  EXPECT_EQ(*read, *described);
  // Compares the whole results, so a second write that failed would differ from json as well.
  EXPECT_EQ(vesk::cmdline::to_json(*read), json);
}

// Builds a description with one argument that lacks only "range". The caller's text is pasted
// after "help", so it must start with a comma. The line breaks in the raw string are part of the
// JSON: the refusal tests expect positions such as 3:58 and 7:83, and reflowing this text would
// move them.
std::string small_description(std::string_view arg_members) {
  return R"({"schema": 1, "command": {"name": "t", "about": "", "version": "", "hidden": false,
"subcommand_required": false, "help_on_empty": false, "response_files": false,
"aliases": [], "groups": [], "subcommands": [], "args": [{"id": "a", "long": "a",
"short": null, "positional": false, "value_name": "", "type": "Text", "action": "set",
"default": null, "possible_values": [], "required": false, "one_or_more": false,
"trailing": false, "negatable": false, "conflicts_with": [], "requires": [],
"required_unless": [], "env": null, "hide_env_value": false, "help": "")" +
         std::string(arg_members) + "}]}}";
}

// A number is read as the writer writes it: exactly for a 64-bit integer, else as the
// double it stands for; so what is read writes back as the same bytes.
TEST(Description, RangeBoundsBeyondSixtyFourBitsReadAsDoubles) {
  // The first row is one below the smallest int64, so it goes through a double, rounds to -2^63
  // and is written as that integer. The second is 2^64, which a double holds exactly. Several rows
  // have a min above the max of 0 and are still read: the reader does not compare the two bounds.
  const struct {
    std::string_view bound;
    std::string_view written;
  } rows[] = {
      {"-9223372036854775809", "-9223372036854775808"},
      {"18446744073709551616", "18446744073709551616"},
      {"123456789012345678901234567890", "1.2345678901234568e+29"},
      {"-0", "0"},
      {"2.50", "2.5"},
  };
  for (const auto& row : rows) {
    const auto read = vesk::cmdline::description_from_json(
        small_description(R"(, "range": {"min": )" + std::string(row.bound) + R"(, "max": 0})"));
    ASSERT_TRUE(read.has_value()) << row.bound;
    const std::string json = vesk::cmdline::to_json(*read).value();
    // The comma after the number makes the match cover all of it: "2.5," is not found in "2.50,".
    EXPECT_NE(json.find(R"("range": {"min": )" + std::string(row.written) + ","), std::string::npos)
        << json;
    EXPECT_EQ(vesk::cmdline::description_from_json(json), read) << row.bound;
  }
}

// small_description puts "groups" and "subcommands" before "args", while the writer puts them
// after or around it, so reading it shows that order is free.
TEST(Description, MembersMayComeInAnyOrder) {
  const auto read = vesk::cmdline::description_from_json(small_description(R"(, "range": null)"));
  ASSERT_TRUE(read.has_value()) << read.error().message();
  EXPECT_EQ(read->root.args[0].long_name, "a");
}

TEST(Description, RefusesWhatIsNotADescriptionNamingWhere) {
  // Holds std::string because some rows come from small_description, whose temporary result a view
  // would outlive.
  struct Case {
    std::string json;
    std::string message;
  };
  // Messages read line:column: path: reason. A missing member is placed at the opening brace of
  // the object that lacks it (3:58 is the argument's brace), an unknown one at its value (7:99 is
  // "red"). A missing or newer schema is reported even though the command is empty too, so the
  // schema is judged first. 1e999 is valid JSON but overflows a double, hence not finite.
  const Case cases[] = {
      {"[]", "1:1: (document): must be an object"},
      {R"({"command": {}})", "1:1: (document): missing member 'schema'"},
      {R"({"schema": 2, "command": {}})",
       "1:12: schema: schema 2 is newer than this reader knows (1)"},
      {R"({"schema": 1.5, "command": {}})", "1:12: schema: must be a whole number from 1"},
      {R"({"schema": 1, "command": []})", "1:26: command: must be an object"},
      {small_description(""), "3:58: command.args[0]: missing member 'range'"},
      {small_description(R"(, "range": null, "colour": "red")"),
       "7:99: command.args[0].colour: unknown member 'colour'"},
      {small_description(R"(, "range": {"min": 1})"),
       "7:83: command.args[0].range: missing member 'max'"},
      {small_description(R"(, "range": {"min": "1", "max": 2})"),
       "7:91: command.args[0].range.min: must be a finite number"},
      {small_description(R"(, "range": {"min": 1e999, "max": 2})"),
       "7:91: command.args[0].range.min: must be a finite number"},
  };
  for (const Case& c : cases) {
    const auto read = vesk::cmdline::description_from_json(c.json);
    ASSERT_FALSE(read.has_value()) << c.json;
    EXPECT_EQ(read.error().kind(), ErrorKind::InvalidDescription) << c.json;
    EXPECT_EQ(read.error().message(), c.message) << c.json;
  }
}

TEST(Description, RefusesAnArgumentThatContradictsItself) {
  struct Case {
    std::string_view find;
    std::string_view replace;
    std::string_view message;
  };
  // Each row swaps one member of an otherwise valid argument. The first contradicts "long": "a",
  // since a positional has no name; "é" is one character but two bytes and not ASCII.
  const Case cases[] = {
      {R"("positional": false)", R"("positional": true)",
       "must be false for an argument with a name"},
      {R"("short": null)", R"("short": "ab")", "must be one ASCII character or null"},
      {R"("short": null)", R"("short": "é")", "must be one ASCII character or null"},
      {R"("action": "set")", R"("action": "toggle")",
       "must be \"set\", \"append\", \"set_true\" or \"count\""},
      {R"("required": false)", R"("required": "no")", "must be true or false"},
      {R"("requires": [])", R"("requires": [1])", "must be a list of strings"},
      {R"("long": "a")", R"("long": 7)", "must be a string or null"},
  };
  for (const Case& c : cases) {
    std::string json = small_description(R"(, "range": null)");
    // Replaces the first match only, and the find text must occur, or replace throws. The opening
    // quote in "required" keeps it from matching inside "subcommand_required".
    json.replace(json.find(c.find), c.find.size(), c.replace);
    const auto read = vesk::cmdline::description_from_json(json);
    ASSERT_FALSE(read.has_value()) << c.replace;
    EXPECT_NE(read.error().message().find(c.message), std::string::npos) << read.error().message();
  }
}

TEST(Description, RefusesJsonThatNestsTooDeeply) {
  // 100000 levels would risk exhausting the stack in a reader that recursed without a limit; the
  // refusal has to arrive as an ordinary error.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const auto read = vesk::cmdline::description_from_json(deep);
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(read.error().kind(), ErrorKind::InvalidDescription);
}

}  // namespace
